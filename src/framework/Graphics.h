#pragma once
// Pictures and drawing surfaces. Font sizes are pixel sizes.
#include <memory>
#include <string>

#include "framework/Color.h"

namespace fw {

class Picture {
 public:
  // nullptr when the file is missing or is not a readable picture (BMP, PNG...).
  static std::unique_ptr<Picture> Open(const std::string& path);
  ~Picture();
  int Width() const;
  int Height() const;

  struct Impl;  // the framework's state behind the picture

 private:
  friend Impl& ImplOf(const Picture& p);
  explicit Picture(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d_;
};

// A drawing surface. The settings (font, size, colour) persist between uses. Text is drawn
// without antialiasing, so drawing the same text again in the background colour erases it.
class Graphics {
 public:
  virtual ~Graphics() = default;
  virtual void SetTextFont(const std::string& font) = 0;
  virtual std::string TextFont() const = 0;
  virtual void SetTextSize(int pixels) = 0;
  virtual int TextSize() const = 0;
  virtual void SetBold(bool bold) = 0;
  virtual void SetForeColor(Color c) = 0;
  virtual Color ForeColor() const = 0;
  // Left end of the text at x, its baseline at y; clipped to the surface. wrapWidth 0 means
  // no wrapping; `condense` is accepted and ignored.
  virtual void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                          bool condense = false) = 0;
  // Width of the text in the current font and size, in pixels.
  virtual double StringWidth(const std::string& text) const = 0;
  virtual int TextAscent() const = 0;
  virtual void FillRect(int x, int y, int w, int h) = 0;
  virtual void DrawPicture(const Picture* pic, int x, int y) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Reads back a pixel of what was drawn (transparent pixels read as white).
  virtual Color Pixel(int x, int y) const = 0;
};

}  // namespace fw
