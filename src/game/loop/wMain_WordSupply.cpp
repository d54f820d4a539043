// Word supply and on-screen cap: which words may still appear, and whether one may appear now.
#include "app/mGlobals.h"
#include "framework/system/System.h"
#include "framework/text/Strings.h"
#include "game/loop/LoopRules.h"
#include "game/window/wMain.h"

using gameloop::IsMarker;

// Once every word of the list has appeared, the recycling styles give the finished words back
// (word and x kept, y back to the top) so the list repeats for as long as the round lasts.
// "Drop 100" never recycles: it ends the round when all 100 words are finished.
void wMain::mWordSupply(LoopStyle style) {
  bool available = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (IsMarker(sWordsInPlayStatus[slot], kStatusUnused)) available = true;
    fw::YieldToNextThread();
  }
  if (available) {
    bNotAllUsed = true;
    return;
  }

  if (style != LoopStyle::Drop100) {
    for (int slot = 0; slot < kSlots; ++slot) {
      if (IsMarker(sWordsInPlayStatus[slot], kStatusUsed)) {
        sWordsInPlayY[slot] = 0;
        sWordsInPlayStatus[slot] = kStatusUnused;
      }
      fw::YieldToNextThread();
    }
    bNotAllUsed = true;
    return;
  }

  bNotAllUsed = false;
  std::int32_t used = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (IsMarker(sWordsInPlayStatus[slot], kStatusUsed)) ++used;
    fw::YieldToNextThread();
  }
  // The rest of this tick still runs, with nothing left to do.
  if (used > 99) mGameOver(tmrMainGameLoopDrop100);
}

// At most 3 words fall at once on "Easy", 6 on "Medium", any number on "Hard"; an unknown
// difficulty never lets a word appear.
bool wMain::mOnScreenCap() {
  std::int32_t onScreen = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (IsMarker(sWordsInPlayStatus[slot], kStatusOnscreen)) ++onScreen;
    fw::YieldToNextThread();
  }
  const std::string& difficulty = mGlobals::sDifficulty;
  if (fw::SameText(difficulty, "easy")) return onScreen < 3;
  if (fw::SameText(difficulty, "medium")) return onScreen < 6;
  if (fw::SameText(difficulty, "hard")) return true;
  return false;
}
