#pragma once
// High Scores: a plain window until its own screen is built.
#include "framework/Window.h"

class wHighScores : public fw::Window {
 public:
  wHighScores();
  void Event_Open() override;
  void Event_Close() override;
};
