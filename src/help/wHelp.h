#pragma once
// Tandrel Typing Help: a plain window until its own screen is built.
#include "framework/Window.h"

class wHelp : public fw::Window {
 public:
  wHelp();
  void Event_Open() override;
  void Event_Close() override;
};
