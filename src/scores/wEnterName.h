#pragma once
// Enter Your Name: a plain window until its own screen is built.
#include "framework/Window.h"

class wEnterName : public fw::Window {
 public:
  wEnterName();
  void Event_Open() override;
  void Event_Close() override;
};
