#pragma once
// Setting up a round by hand, shared by the game's tests and the benchmarks: the choices that
// start-up and the start screen leave in the global module, and a round held before its
// first tick.
#include <string>

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Testing.h"
#include "framework/Timer.h"
#include "game/window/wMain.h"

namespace roundsetup {

// The interface font that start-up sets.
inline void UseInterfaceFont() {
  mGlobals::sTheFont = "Geneva";
  mGlobals::iTheFontSize = 12;
}

// The choices the start screen leaves for a round, with sound and spoken levels on.
inline void Choose(const std::string& mode, const std::string& style, const std::string& difficulty) {
  mGlobals::sMode = mode;
  mGlobals::sGamePlayStyle = style;
  mGlobals::sDifficulty = difficulty;
  mGlobals::bSoundOn = true;
  mGlobals::bSpeakingLevel = true;
  UseInterfaceFont();
}

// The spawn draw can then never be 5: no word comes on.
inline void NoSpawn(wMain& w) { w.iLower = w.iUpper = 1; }

// Opens the round's window with its start pause stopped and no word to come, so that no tick
// runs unless the caller runs it.
inline wMain& OpenHeld() {
  wMain& w = win::wMain();
  w.tmrPauseAtBeginning.SetMode(fw::Timer::ModeOff);
  NoSpawn(w);
  return w;
}

// Types the falling word in the lowest-numbered slot into the typing field, as a quick player
// would (nothing while no word falls).
inline void TypeFirstFallingWord(wMain& w) {
  for (int i = 0; i < wMain::kSlots; ++i) {
    if (w.sWordsInPlayStatus[i] == wMain::kStatusOnscreen) {
      fw::test::TypeText(w.EditField1, w.sWordsInPlayWord[i]);
      return;
    }
  }
}

}  // namespace roundsetup
