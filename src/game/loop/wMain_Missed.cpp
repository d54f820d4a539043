// Missed words: a word whose baseline passes the bottom of the play field costs 10 points per
// character. Its last drawing, whose tallest letters still reach into the field's bottom rows,
// is erased like every other: left there, such tops would gather into a dotted line.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/audio/Sound.h"
#include "framework/drawing/Color.h"
#include "framework/text/Strings.h"
#include "game/loop/LoopRules.h"
#include "game/window/wMain.h"

using gameloop::IsMarker;

namespace {
constexpr std::int32_t kBottom = 636;  // a baseline below this is a miss
}

void wMain::mMissStep(int slot, LoopStyle style) {
  if (!(sWordsInPlayY[slot] > kBottom)) return;
  if (IsMarker(sWordsInPlayWord[slot], kWordNil)) return;
  if (IsMarker(sWordsInPlayStatus[slot], kStatusUsed)) return;

  stWordsMissed.SetTextColor(fw::RGB(255, 0, 0));
  ++iMissed;
  stWordsMissed.SetText("Missed " + fw::Str(iMissed));
  mAppendToResultList(efMissed, sWordsInPlayWord[slot], iMissed, style);
  sWordsInPlayStatus[slot] = kStatusUsed;
  mEraseWord(slot);
  iScore -= 10 * fw::Len(sWordsInPlayWord[slot]);  // no floor: the score may go negative
  stScore.SetText("Score " + fw::Str(iScore));
  if (mGlobals::bSoundOn) sndMissed().Play();
}
