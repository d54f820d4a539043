#pragma once
// The drawing canvas, with its mouse events.
#include <functional>

#include "framework/controls/Control.h"

namespace fw {

class Graphics;
class Picture;

// A drawing canvas. Its surface keeps what was drawn between paints; transparent until drawn
// on, so the window's background and backdrop show through.
class Canvas : public Control {
 public:
  explicit Canvas(Window* owner, Control* parent = nullptr);
  void SetBackdrop(const Picture* p);
  Graphics& GetGraphics();
  // MouseDown returns true to receive the MouseUp that follows.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
};

}  // namespace fw
