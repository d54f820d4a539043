#pragma once
// A window shaped like the game's play field, for drawing tests and benchmarks that need its
// canvas without the game: 1017 x 735, white, with a 750 x 625 canvas at (16, 13).
#include "framework/controls/Controls.h"
#include "framework/drawing/Color.h"
#include "framework/windows/Window.h"

class PlayFieldWindow : public fw::Window {
 public:
  fw::Canvas canvas{this};
  PlayFieldWindow() {
    SetSize(1017, 735);
    SetBackColor(fw::RGB(255, 255, 255));
    canvas.SetBounds(16, 13, 750, 625);
  }
};
