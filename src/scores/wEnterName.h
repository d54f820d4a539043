#pragma once
// The name-entry window that follows every finished round: it shows the round's category and
// score, takes the player's name, enters a qualifying result into the high-score table and
// its file, and gives way to the high-score window.
#include <cstdint>

#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"

class wEnterName : public fw::Window {
 public:
  wEnterName();

  // Controls in creation order (later ones are drawn above earlier ones).
  fw::EditField edtName{this};
  fw::StaticText stName{this};
  fw::PushButton pContinue{this};
  fw::StaticText stCat{this};
  fw::StaticText stScore{this};
  fw::Canvas Canvas1{this};  // blue border strip along the left edge

  // "Enter" (also the Return key).
  void pContinue_Action();

  void Event_Open() override;
  void Event_Close() override;
  // The window has no close box; a close request from the window manager counts as "Enter",
  // so the round's result is never dropped and an empty name only beeps.
  void Event_CloseRequest() override;

  // The score of this window's own round, taken when the window opened.
  std::int32_t RoundScore() const { return iRoundScore; }

 protected:
  void mAdjustHighScoreList();
  // False when the file could not be replaced (the table in memory keeps the entry).
  bool mSaveHighScoreList();
  void mAppearanceUpdate();
  // Reports the round to the score collector's group when the key file names one: the name as
  // it stands in the field, the program, the category and the score caption, scrambled.
  void mSendResultReport();

 private:
  void mLayout();
  void mCreateControls();

  // Kept from the opening: the start screen resets mGlobals::iScore whenever it opens, which
  // may happen while this window still waits for the name.
  std::int32_t iRoundScore = 0;
  bool bEntered = false;  // "Enter" has been accepted; later presses do nothing
};
