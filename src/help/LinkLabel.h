#pragma once
// A web-style link: one line of coloured, underlined text that acts on a click. The canvas
// takes the mouse (its caption lets presses fall through to it); the owner binds MouseUp to
// the link's action. The pointer turns into a pointing hand while it is over the link.
#include <string>

#include "framework/controls/Controls.h"
#include "framework/drawing/Color.h"

class LinkLabel : public fw::Canvas {
 public:
  explicit LinkLabel(fw::Window* owner);

  // Places the link and its caption, and styles the caption.
  void Layout(const std::string& name, int left, int top, int width, int height,
              const std::string& text, fw::Color color, fw::Alignment alignment);

  fw::StaticText caption;
};
