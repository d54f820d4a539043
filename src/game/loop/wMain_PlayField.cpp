// The play field: each word is erased by drawing it again in white, moved down and drawn in
// black, one word at a time. Nothing else draws there and nothing repaints it; the canvas
// keeps what was drawn, and text is drawn without antialiasing, so the white copy leaves no
// trace.
#include "framework/drawing/Color.h"
#include "framework/drawing/Graphics.h"
#include "game/loop/LoopRules.h"
#include "game/window/wMain.h"

using gameloop::IsMarker;

namespace {
constexpr int kFallLimit = 637;  // a word moves while its baseline is above this
}

// A slot takes part in the tick while its word is falling; in "10 Hit Bottom" only until the
// tenth miss, after which the round is over and the remaining words stay where they are.
bool wMain::mIsWorked(int slot, LoopStyle style) const {
  if (IsMarker(sWordsInPlayWord[slot], kWordNil)) return false;
  if (!IsMarker(sWordsInPlayStatus[slot], kStatusOnscreen)) return false;
  if (style == LoopStyle::TenHitBottom && !(iMissed < 10)) return false;
  return true;
}

void wMain::mDrawWord(int slot, fw::Color color) {
  fw::Graphics& g = Canvas1.GetGraphics();
  g.SetTextSize(18);
  g.SetTextFont("Arial");
  g.SetForeColor(color);
  g.DrawString(sWordsInPlayWord[slot], sWordsInPlayX[slot], sWordsInPlayY[slot], 0, false);
}

void wMain::mEraseWord(int slot) { mDrawWord(slot, fw::RGB(255, 255, 255)); }

// A word typed in this tick is "</used>" by now and is not drawn again.
void wMain::mFallWord(int slot) {
  if (sWordsInPlayY[slot] < kFallLimit && !IsMarker(sWordsInPlayWord[slot], kWordNil) &&
      !IsMarker(sWordsInPlayStatus[slot], kStatusUsed)) {
    sWordsInPlayY[slot] += iSpeed;
    mDrawWord(slot, fw::RGB(0, 0, 0));
  }
}
