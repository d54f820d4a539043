// The typed-key ticker: the last five keys under the play field, newest on the right.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/audio/Sound.h"
#include "game/window/wMain.h"

bool wMain::EditField1_KeyDown(const std::string& Key) {
  if (bGameOver) return false;
  // Oldest first, so nothing is overwritten before it has moved on.
  stHud5.SetText(stHud4.Text());
  stHud4.SetText(stHud3.Text());
  stHud3.SetText(stHud2.Text());
  stHud2.SetText(stHud1.Text());
  stHud1.SetText(Key);
  sndType().SetVolume(100);
  if (mGlobals::bSoundOn) sndType().Play();
  return false;  // the key always reaches the field: the game loop reads the typed text there
}
