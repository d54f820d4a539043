// The game-loop ticks of the play window. One tick body serves the four handlers; they differ
// only in the word supply (recycling or not), the miss limit of "10 Hit Bottom" and the cap
// of the result lists.
#include "framework/Color.h"
#include "framework/Strings.h"
#include "framework/System.h"
#include "game/window/wMain.h"

void wMain::tmrMainGameLoopDrop100_Action() { mGameLoopTick(LoopStyle::Drop100); }

void wMain::tmrMainGameLoopInfiniteDrop_Action() { mGameLoopTick(LoopStyle::Recycling); }

void wMain::tmrMainGameLoop10HitBottom_Action() { mGameLoopTick(LoopStyle::TenHitBottom); }

// The countdowns play exactly the "Infinite Drop" tick; only their clock differs.
void wMain::tmrMainGameLoopCountdown_Action() { mGameLoopTick(LoopStyle::Recycling); }

void wMain::mGameLoopTick(LoopStyle style) {
  // The framework's yields never run a timer re-entrantly; this flag keeps it so even if a
  // tick were ever called from inside another one.
  if (bInGameLoopTick_) return;
  struct InTick {
    bool& flag;
    explicit InTick(bool& f) : flag(f) { flag = true; }
    ~InTick() { flag = false; }
  } inTick(bInGameLoopTick_);

  mGuardTypingField();
  mDrainTicker();
  mResetFlashedLabels();
  mWordSupply(style);
  const bool allowNewWord = mOnScreenCap();
  mAutoAdjustDifficulty();
  mSpawnWord(allowNewWord);

  for (int slot = 0; slot < kSlots; ++slot) {
    if (mIsWorked(slot, style)) {
      mEraseWord(slot);
      mTypedStep(slot, style);
      mFallWord(slot);
      mMissStep(slot, style);
    }
    fw::YieldToNextThread();
  }

  if (style == LoopStyle::TenHitBottom && iMissed > 9) mGameOver(tmrMainGameLoop10HitBottom);
}

// The typed text only grows with keys that match nothing; past 100 characters it is thrown
// away. The hidden field takes the focus back on every tick, whatever the player clicked.
void wMain::mGuardTypingField() {
  if (fw::Len(EditField1.Text()) > kTypedTextMax) EditField1.SetText("");
  EditField1.SetFocus();
}

// The ticker moves on one label per tick, so a key fades out over five ticks.
void wMain::mDrainTicker() {
  stHud5.SetText(stHud4.Text());
  stHud4.SetText(stHud3.Text());
  stHud3.SetText(stHud2.Text());
  stHud2.SetText(stHud1.Text());
  stHud1.SetText("");
}

// A flash of the previous tick's typed or missed word lasts one tick.
void wMain::mResetFlashedLabels() {
  constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
  for (fw::StaticText* label : {&stHud1, &stWordList, &stScore, &stWordsTyped, &stWordsMissed}) {
    if (label->TextColor() != kBlack) label->SetTextColor(kBlack);
  }
}
