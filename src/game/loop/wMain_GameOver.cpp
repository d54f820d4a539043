// The end of a "Drop 100" or "10 Hit Bottom" round, reached inside the game loop.
#include "framework/app/Timer.h"
#include "game/window/wMain.h"

// Runs once: it switches off the only timer that could run it again. It works on this
// window, the one whose tick is running, score included.
void wMain::mGameOver(fw::Timer& loopTimer) {
  stSpecialAlert.SetText("Game Over");
  bGameOver = true;
  EditField1.SetReadOnly(true);
  cvPlayAgain.SetVisible(true);
  cvPlayAgain.SetEnabled(true);
  stPlayAgain.SetVisible(true);
  mPlayEndOfRoundSound();
  stHud1.SetText("");
  stHud2.SetText("");
  stHud3.SetText("");
  stHud4.SetText("");
  stHud5.SetText("");
  loopTimer.SetMode(fw::Timer::ModeOff);
}
