// The play window: a round's life from opening through the start pause to the hand-over.
#include <initializer_list>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/audio/Sound.h"
#include "framework/system/Random.h"
#include "framework/system/System.h"
#include "framework/text/Strings.h"
#include "game/window/wMain.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wSplash.h"

namespace {

struct BaseDifficulty {
  const char* name;
  std::int32_t lower, upper, speed;
};

// Values at the start of a round; the ladder raises them as the score grows.
constexpr BaseDifficulty kBaseDifficulties[] = {
    {"Easy", 1, 15, 5},
    {"Medium", 1, 11, 7},
    {"Hard", 1, 6, 10},
};

}  // namespace

void wMain::mResetVariables() {
  fw::Random G;  // places the words; the round's own draws come from rRandom
  rRandom = std::make_unique<fw::Random>();
  EditField1.SetReadOnly(false);
  for (int i = 0; i < kSlots; ++i) {
    sWordsInPlayX[i] = G.InRange(1, 725);
    sWordsInPlayY[i] = 0;
    sWordsInPlayWord[i] = kWordNil;
    sWordsInPlayStatus[i] = kStatusUnused;
    fw::YieldToNextThread();
  }
  efTyped.SetText("");
  efMissed.SetText("");
  iTyped = 0;
  iMissed = 0;
  iScore = 0;
  bSpeak = true;
  sListName.clear();
  iPause = 0;
  bNotAllUsed = true;
  bShowClockUp = false;
  bShowClockDown = false;
  bGameOver = false;
  iWordsInPlayPreviousXPos = 375;  // the middle of the play field
  iHours = 0;
  iMinutes = 0;
  iSeconds = 0;
  if (fw::SameText(mGlobals::sGamePlayStyle, "3:00 Countdown")) iMinutes = 3;
  if (fw::SameText(mGlobals::sGamePlayStyle, "5:00 Countdown")) iMinutes = 5;

  for (const BaseDifficulty& d : kBaseDifficulties) {
    if (!fw::SameText(mGlobals::sDifficulty, d.name)) continue;
    iLower = d.lower;
    iUpper = d.upper;
    iSpeed = d.speed;
    for (fw::Timer* t : {&tmrMainGameLoop10HitBottom, &tmrMainGameLoopCountdown,
                         &tmrMainGameLoopDrop100, &tmrMainGameLoopInfiniteDrop}) {
      t->SetPeriod(150);
    }
    break;
  }
}

void wMain::Event_Open() {
  mGlobals::bMainIsOpen = true;
  mResetVariables();
  if (mGlobals::bSoundOn && bSpeak) fw::Speak("Ready!");
  mSetPracticeMode();
  if (IsClosing()) return;  // no such word list: the program is ending, no round runs
  stWordList.SetText(sListName);
  mAppearanceUpdate();
  // Keys typed during the start pause belong in the typing field too.
  EditField1.SetFocus();
}

void wMain::tmrPauseAtBeginning_Action() {
  iPause = iPause + 1;
  if (iPause != 2) return;

  const std::string& style = mGlobals::sGamePlayStyle;
  if (fw::SameText(style, "Drop 100")) {
    tmrMainGameLoopDrop100.SetMode(fw::Timer::ModeMultiple);
  } else if (fw::SameText(style, "Infinite Drop")) {
    tmrMainGameLoopInfiniteDrop.SetMode(fw::Timer::ModeMultiple);
    bShowClockUp = true;
    tmrTimeUp.SetMode(fw::Timer::ModeMultiple);
    cvEndGame.SetEnabled(true);
    cvEndGame.SetVisible(true);
    stEndGame.SetVisible(true);
  } else if (fw::SameText(style, "10 Hit Bottom")) {
    tmrMainGameLoop10HitBottom.SetMode(fw::Timer::ModeMultiple);
  } else if (fw::SameText(style, "3:00 Countdown") || fw::SameText(style, "5:00 Countdown")) {
    tmrMainGameLoopCountdown.SetMode(fw::Timer::ModeMultiple);
    bShowClockDown = true;
    tmrTimeDown.SetMode(fw::Timer::ModeMultiple);
  }
  tmrPauseAtBeginning.SetMode(fw::Timer::ModeOff);
}

// --- the end button ("Infinite Drop") -----------------------------------------------------------

bool wMain::cvEndGame_MouseDown(int, int) { return true; }

void wMain::cvEndGame_MouseUp(int, int) {
  if (bGameOver || bHandingOver_ || IsClosing()) return;
  tmrMainGameLoopInfiniteDrop.SetMode(fw::Timer::ModeOff);
  bGameOver = true;
  tmrTimeUp.SetMode(fw::Timer::ModeOff);  // the clock keeps its last text
  cvPlayAgain.SetVisible(true);
  cvPlayAgain.SetEnabled(true);
  stPlayAgain.SetVisible(true);
  stPlayAgain.SetEnabled(true);
  tmrEndGameWithClock.SetMode(fw::Timer::ModeMultiple);
  cvEndGame.SetVisible(false);
  cvEndGame.SetEnabled(false);
  stEndGame.SetVisible(false);
  stEndGame.SetEnabled(false);
  mPlayEndOfRoundSound();
}

// --- "Continue": the round's score goes on to name entry ------------------------------------

bool wMain::cvPlayAgain_MouseDown(int, int) { return true; }

void wMain::cvPlayAgain_MouseUp(int, int) {
  if (bHandingOver_ || IsClosing()) return;
  bHandingOver_ = true;
  mStopAllTimers();
  if (mGlobals::bSoundOn) sndBegin().Play();
  mGlobals::iScore = iScore;
  fw::WaitForSound(&sndBegin(), this);
  if (IsClosing()) return;  // the program quit during the wait
  Hide();
  win::wEnterName().Show();
  Close();
}

// --- File menu -------------------------------------------------------------------------------

bool wMain::_FileEndThisRound_Action() {
  if (bHandingOver_ || IsClosing()) return true;
  bHandingOver_ = true;
  mStopAllTimers();
  Hide();
  bGameOver = true;
  EditField1.SetReadOnly(true);
  if (mGlobals::bSoundOn) sndGameOver().Play();
  win::wSplash().Show();
  Close();
  return true;
}

bool wMain::_FileShowHighScores_Action() {
  win::wHighScores().Show();
  return true;
}

void wMain::Event_EnableMenuItems() {
  if (fw::MenuItem* item = FileEndThisRound()) item->SetEnabled(true);
  if (fw::MenuItem* item = FileShowHighScores()) item->SetEnabled(true);
}

void wMain::AddMenuHandlers() {
  AddMenuHandler("FileEndThisRound", [this] { return _FileEndThisRound_Action(); });
  AddMenuHandler("FileShowHighScores", [this] { return _FileShowHighScores_Action(); });
}

// The window has no close box; should the window manager still ask it to close, the round
// ends as by "End This Round", so the player is never left without a window.
void wMain::Event_CloseRequest() { _FileEndThisRound_Action(); }

void wMain::Event_Close() {
  mGlobals::bMainIsOpen = false;
  mStopAllTimers();
  // Let the round's last sounds be heard out before the window goes.
  for (fw::Sound* s : {&sndSuccess(), &sndType(), &sndMissed(), &sndGameOver(), &sndBegin(),
                       &sndWordFall(), &sndTypedNoSpeak()}) {
    fw::WaitForSound(s);
  }
}

// --- shared by every end of a round ----------------------------------------------------------

void wMain::mPlayEndOfRoundSound() {
  if (!mGlobals::bSoundOn) return;
  const bool clean = efMissed.Text().empty() && iScore > 0;
  (clean ? sndSuccess() : sndGameOver()).Play();
}

void wMain::mStopAllTimers() {
  for (fw::Timer* t : {&tmrPauseAtBeginning, &tmrMainGameLoopDrop100, &tmrMainGameLoopInfiniteDrop,
                       &tmrMainGameLoop10HitBottom, &tmrMainGameLoopCountdown, &tmrTimeUp,
                       &tmrTimeDown, &tmrEndGameWithClock}) {
    t->SetMode(fw::Timer::ModeOff);
  }
}
