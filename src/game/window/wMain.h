#pragma once
// Tandrel Typing: a plain window until its own screen is built.
#include "framework/Window.h"

class wMain : public fw::Window {
 public:
  wMain();
  void Event_Open() override;
  void Event_Close() override;
};
