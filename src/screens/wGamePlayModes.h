#pragma once
// Game Modes: explains the five game play styles. Reached from the start screen's "?".
#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"

class wGamePlayModes : public fw::Window {
 public:
  wGamePlayModes();

  fw::RoundRectangle RoundRectangle1{this};
  fw::StaticText StaticText1{this, &RoundRectangle1};

  void Event_Open() override;

 protected:
  void mAppearanceUpdate();

 private:
  void Layout();
  void CreateControls();
};
