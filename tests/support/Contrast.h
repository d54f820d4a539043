#pragma once
// Text contrast as the usual readability guideline measures it: relative luminance of two
// sRGB colours, and their ratio (1 : 1 for equal colours up to 21 : 1 for black on white), and
// what a window shows behind a label's text.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/Color.h"
#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/Testing.h"
#include "framework/Window.h"

namespace contrast {

// Ordinary text needs at least this much.
inline constexpr double kReadable = 4.5;

inline double Luminance(fw::Color c) {
  const auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Ratio(fw::Color a, fw::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The weakest contrast of text in `text` against any of the pixels behind it.
inline double Lowest(fw::Color text, const std::vector<fw::Color>& behind) {
  double lowest = 21.0;
  for (fw::Color c : behind) lowest = std::min(lowest, Ratio(text, c));
  return lowest;
}

// Where a label's text leaves ink, in window pixels: the pixels that change when the label
// shows `text` in a colour no backdrop uses. The label keeps its text, colour and visibility.
struct Ink {
  bool found = false;
  int left = 0, top = 0, right = 0, bottom = 0;  // the ink's bounds, inclusive
  std::vector<bool> mask;                         // over the label's box, row by row
};

inline Ink InkOf(fw::Window& w, fw::StaticText& label, const std::string& text) {
  constexpr fw::Color kProbe = fw::RGB(255, 0, 255);
  const std::string oldText = label.Text();
  const fw::Color oldColour = label.TextColor();
  const bool oldVisible = label.Visible();
  const int x = label.Left(), y = label.Top(), width = label.Width(), height = label.Height();

  label.SetVisible(false);
  const std::vector<fw::Color> without = fw::test::WindowPixels(w, x, y, width, height);
  label.SetText(text);
  label.SetTextColor(kProbe);
  label.SetVisible(true);
  const std::vector<fw::Color> with = fw::test::WindowPixels(w, x, y, width, height);
  label.SetText(oldText);
  label.SetTextColor(oldColour);
  label.SetVisible(oldVisible);

  Ink ink;
  ink.mask.resize(with.size());
  ink.left = ink.top = std::numeric_limits<int>::max();
  ink.right = ink.bottom = std::numeric_limits<int>::min();
  for (std::size_t i = 0; i < with.size(); ++i) {
    if (with[i] == without[i]) continue;
    ink.found = true;
    ink.mask[i] = true;
    const int col = x + static_cast<int>(i % static_cast<std::size_t>(width));
    const int row = y + static_cast<int>(i / static_cast<std::size_t>(width));
    ink.left = std::min(ink.left, col);
    ink.right = std::max(ink.right, col);
    ink.top = std::min(ink.top, row);
    ink.bottom = std::max(ink.bottom, row);
  }
  return ink;
}

// What the window shows behind a label's text and within 3 pixels of each of its glyphs: what
// the text must stand out from. Read with the label hidden; beyond the window's backdrop
// picture the window's own white counts, as the player sees it.
inline std::vector<fw::Color> BehindText(fw::Window& w, fw::StaticText& label, const std::string& text) {
  constexpr int kMargin = 3;
  const Ink ink = InkOf(w, label, text);
  if (!ink.found) return {};
  const int x = label.Left() - kMargin, y = label.Top() - kMargin;
  const int width = label.Width() + 2 * kMargin, height = label.Height() + 2 * kMargin;
  const bool visible = label.Visible();
  label.SetVisible(false);
  const std::vector<fw::Color> shown = fw::test::WindowPixels(w, x, y, width, height);
  label.SetVisible(visible);

  std::vector<fw::Color> behind;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      bool near = false;
      for (int dy = -kMargin; dy <= kMargin && !near; ++dy) {
        for (int dx = -kMargin; dx <= kMargin && !near; ++dx) {
          const int r = row + dy - kMargin, c = col + dx - kMargin;  // in the label's box
          near = r >= 0 && c >= 0 && r < label.Height() && c < label.Width() &&
                 ink.mask[static_cast<std::size_t>(r * label.Width() + c)];
        }
      }
      if (near) behind.push_back(shown[static_cast<std::size_t>(row * width + col)]);
    }
  }
  return behind;
}

}  // namespace contrast
