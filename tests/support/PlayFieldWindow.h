#pragma once
// A window shaped like the game's play field, for drawing tests and benchmarks that need its
// canvas without the game: 1017 x 735, white, with a 750 x 625 canvas at (16, 13).
#include "framework/Color.h"
#include "framework/Controls.h"
#include "framework/Window.h"

class PlayFieldWindow : public fw::Window {
 public:
  fw::Canvas canvas{this};
  PlayFieldWindow() {
    SetSize(1017, 735);
    SetBackColor(fw::RGB(255, 255, 255));
    canvas.SetBounds(16, 13, 750, 625);
  }
};
