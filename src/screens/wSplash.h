#pragma once
// Tandrel Typing: a plain window until its own screen is built.
#include "framework/Window.h"

class wSplash : public fw::Window {
 public:
  wSplash();
  void Event_Open() override;
  void Event_Close() override;
};
