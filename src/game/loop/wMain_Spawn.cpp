// Spawning: at most one new word per tick, at a random tick, in a random free slot.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/audio/Sound.h"
#include "framework/drawing/Graphics.h"
#include "framework/system/System.h"
#include "game/loop/LoopRules.h"
#include "game/window/wMain.h"

using gameloop::IsMarker;

void wMain::mSpawnWord(bool allowNewWord) {
  if (!bNotAllUsed) return;
  // Drawn on every tick that gets here, allowed or not, so the odds per tick stay the same.
  const std::int32_t draw = rRandom->InRange(iLower, iUpper);
  if (draw != 5 || !allowNewWord) return;

  std::int32_t k = rRandom->InRange(0, kSlots - 1);
  k = ((k % kSlots) + kSlots) % kSlots;  // a generator out of range never indexes off the table

  if (!IsMarker(sWordsInPlayWord[k], kWordNil) && IsMarker(sWordsInPlayStatus[k], kStatusUnused)) {
    sWordsInPlayStatus[k] = kStatusOnscreen;
  } else {
    // The next free slot, at most one pass round the table: with none free, nothing appears.
    int moves = 0;
    while (!IsMarker(sWordsInPlayStatus[k], kStatusUnused)) {
      if (moves == kSlots - 1) return;
      k = (k + 1) % kSlots;
      ++moves;
      fw::YieldToNextThread();
    }
    if (!IsMarker(sWordsInPlayWord[k], kWordNil)) sWordsInPlayStatus[k] = kStatusOnscreen;
  }

  // Measured in the play field's font on the window's own surface.
  fw::Graphics& g = GetGraphics();
  g.SetTextFont("Arial");
  g.SetTextSize(18);
  const double width = g.StringWidth(sWordsInPlayWord[k]);

  sWordsInPlayX[k] = gameloop::PlaceNewWord(sWordsInPlayX[k], width, iWordsInPlayPreviousXPos);
  iWordsInPlayPreviousXPos = sWordsInPlayX[k];

  if (mGlobals::bSoundOn) sndWordFall().Play();
}
