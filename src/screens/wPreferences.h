#pragma once
// Preferences: a plain window until its own screen is built.
#include "framework/Window.h"

class wPreferences : public fw::Window {
 public:
  wPreferences();
  void Event_Open() override;
  void Event_Close() override;
};
