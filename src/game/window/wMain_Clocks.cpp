// The play window's clocks: counting up in "Infinite Drop", down in the countdown styles, and
// the "Game Over" blink once a clocked round has ended. They count timer ticks, not time.
#include "framework/text/Strings.h"
#include "game/window/wMain.h"

namespace {

// ":05", ":30": always two digits after the colon.
std::string ColonField(std::int32_t n) { return (n < 10 ? ":0" : ":") + fw::Str(n); }

}  // namespace

void wMain::tmrTimeUp_Action() {
  iSeconds = iSeconds + 1;
  if (iSeconds > 59) {
    iMinutes = iMinutes + 1;
    iSeconds = 0;
  }
  if (iMinutes > 59) {
    iHours = iHours + 1;
    iMinutes = 0;
  }
  if (iHours > 24) iHours = 0;

  std::string T;
  if (bShowClockUp) {
    if (iHours > 0) {
      T = fw::Str(iHours) + ColonField(iMinutes) + ColonField(iSeconds);
    } else if (iMinutes > 0) {
      T = fw::Str(iMinutes) + ColonField(iSeconds);
    } else {
      T = fw::Str(iSeconds) + (iSeconds < 2 ? " Second" : " Seconds");
    }
    stSpecialAlert.SetText(T);
  }
  stSpecialAlert.SetVisible(true);
  stSpecialAlert.Refresh();
  sTime = T;
}

void wMain::tmrTimeDown_Action() {
  iSeconds = iSeconds - 1;
  if (iSeconds < 0) {
    iSeconds = 59;
    iMinutes = iMinutes - 1;
  }
  if (iMinutes < 0) iMinutes = 0;

  std::string T;
  if (bShowClockDown) {
    if (iMinutes > 0) {
      T = fw::Str(iMinutes) + ColonField(iSeconds);
    } else if (iSeconds > 1) {
      T = fw::Str(iSeconds) + " Seconds";
    } else if (iSeconds == 1) {
      T = "1 Second";
    } else {
      T = "Time up!";
    }
    stSpecialAlert.SetText(T);
  }
  stSpecialAlert.SetVisible(true);
  stSpecialAlert.Refresh();
  sTime = T;

  if (iHours < 1 && iMinutes < 1 && iSeconds < 1) {
    bGameOver = true;
    tmrMainGameLoopCountdown.SetMode(fw::Timer::ModeOff);  // no loop tick after the end
    EditField1.SetReadOnly(true);
    mPlayEndOfRoundSound();
    tmrEndGameWithClock.SetMode(fw::Timer::ModeMultiple);
    tmrTimeDown.SetMode(fw::Timer::ModeOff);
    cvPlayAgain.SetVisible(true);
    cvPlayAgain.SetEnabled(true);
    stPlayAgain.SetVisible(true);
    stPlayAgain.SetEnabled(true);
  }
}

void wMain::tmrEndGameWithClock_Action() {
  if (fw::SameText(stSpecialAlert.Text(), "Game Over")) {
    stSpecialAlert.SetText(sTime);
  } else {
    stSpecialAlert.SetText("Game Over");
  }
}
