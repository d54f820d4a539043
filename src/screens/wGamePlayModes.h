#pragma once
// Game Play Styles: a plain window until its own screen is built.
#include "framework/Window.h"

class wGamePlayModes : public fw::Window {
 public:
  wGamePlayModes();
  void Event_Open() override;
  void Event_Close() override;
};
