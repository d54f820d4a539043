#pragma once
// The high-score window: the ten-entry table under an animated heading, rows with the last
// round's score blinking. "Continue" returns to the start screen after a round (or to that
// round's name entry while it still waits), and otherwise just uncovers the window beneath
// (start screen or a round in progress).
#include <array>
#include <string>

#include "framework/app/Timer.h"
#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"

class wHighScores : public fw::Window {
 public:
  wHighScores();

  // Controls and timers in creation order (later controls are drawn above earlier ones).
  fw::StaticText stHighScores{this};
  fw::PushButton pbContinue{this};
  fw::StaticText edtHighScore{this};  // slot 0, the best
  fw::StaticText edtHighScore1{this};
  fw::StaticText edtHighScore2{this};
  fw::StaticText edtHighScore3{this};
  fw::StaticText edtHighScore4{this};
  fw::StaticText edtHighScore5{this};
  fw::StaticText edtHighScore6{this};
  fw::StaticText edtHighScore7{this};
  fw::StaticText edtHighScore8{this};
  fw::StaticText edtHighScore9{this};
  fw::Timer tmrLabelDisplay{this, 333, fw::Timer::ModeMultiple};
  fw::Canvas Canvas1{this};  // red strip along the top edge
  fw::Canvas Canvas2{this};  // red strip along the bottom edge
  fw::Timer tmrColor{this, 500, fw::Timer::ModeMultiple};

  // The score row of slot i (0..9).
  fw::StaticText& Row(int i) { return *rows_.at(static_cast<std::size_t>(i)); }

  void pbContinue_Action();
  void tmrLabelDisplay_Action();  // the heading's ring of six texts
  void tmrColor_Action();         // the blink of the highlighted rows

  void Event_Open() override;
  void Event_Close() override;
  // No close box; a close request from the window manager does what "Continue" does.
  void Event_CloseRequest() override;

 protected:
  void mAppearanceUpdate();

 private:
  void mLayout();
  // The row's text: the detail and its points, the name cut to fit the row's width.
  std::string mFitRow(const std::string& detail, const std::string& points);
  void mCreateControls();

  std::array<fw::StaticText*, 10> rows_;
  bool bContinuing = false;  // "Continue" is under way (waiting for its sound)
};
