#pragma once
// About Tandrel Typing: a plain window until its own screen is built.
#include "framework/Window.h"

class wAbout : public fw::Window {
 public:
  wAbout();
  void Event_Open() override;
  void Event_Close() override;
};
