// A round's life in the play window: opening, start pause, end button, "Continue",
// "End This Round", "Show High Scores", closing, and an unknown word list.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "framework/Application.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wSplash.h"

using fw::test::Advance;
using fw::test::Recorded;

namespace {

class RoundTest : public WindowTest {};

// Opening with a list chosen: the round's counters, texts and buttons start fresh, only the pause
// timer runs, and each word slot starts unused at the top.
TEST_F(RoundTest, OpeningResetsTheRoundAndAppliesTheAppearance) {
  // Set before Open, since the list name shown in stWordList comes from it at opening.
  mGlobals::sMode = "Fruits and Vegetables";
  wMain& w = Open("Drop 100");

  EXPECT_TRUE(mGlobals::bMainIsOpen);
  EXPECT_EQ(w.Title(), "Tandrel Typing v1.2");
  EXPECT_EQ(w.Width(), 1017);
  EXPECT_EQ(w.Height(), 735);
  EXPECT_EQ(w.stGamePlayStyle.Text(), "Drop 100\nEasy");
  EXPECT_EQ(w.stSpecialAlert.Text(), "");
  EXPECT_EQ(w.stWordList.Text(), "Fruits and Vegetables");
  EXPECT_EQ(w.stScore.Text(), "Score 0");
  EXPECT_EQ(w.stWordsTyped.Text(), "Typed 0");
  EXPECT_EQ(w.stWordsMissed.Text(), "Missed 0");
  EXPECT_FALSE(w.cvPlayAgain.Visible());
  EXPECT_FALSE(w.cvEndGame.Visible());
  EXPECT_FALSE(w.EditField1.ReadOnly());
  // Left 1018 lies past the window's width of 1017, so the field sits outside the window.
  EXPECT_EQ(w.EditField1.Left(), 1018);  // never seen, yet it takes the keys

  // Only the start pause runs from the moment the window is built.
  const struct {
    fw::Timer* timer;
    int period, mode;
  } timers[] = {
      {&w.tmrMainGameLoopDrop100, 150, 0},      {&w.tmrPauseAtBeginning, 1000, 2},
      {&w.tmrMainGameLoopInfiniteDrop, 150, 0}, {&w.tmrMainGameLoop10HitBottom, 150, 0},
      {&w.tmrTimeUp, 1000, 0},                  {&w.tmrEndGameWithClock, 750, 0},
      {&w.tmrMainGameLoopCountdown, 150, 0},    {&w.tmrTimeDown, 1000, 0},
  };
  for (const auto& t : timers) {
    EXPECT_EQ(t.timer->Period(), t.period);
    EXPECT_EQ(t.timer->Mode(), t.mode);
  }

  // At the default interface size the HUD labels keep the layout's sizes, largest first.
  const int hudSizes[] = {48, 36, 28, 18, 10};
  fw::StaticText* huds[] = {&w.stHud1, &w.stHud2, &w.stHud3, &w.stHud4, &w.stHud5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(huds[i]->TextSize(), hudSizes[i]) << i;
    EXPECT_EQ(huds[i]->TextFont(), "Geneva") << i;
  }

  // Every slot gets an x from 1 to 725 and a word other than the "</nil>" marker, yet starts at y
  // 0 and marked unused.
  for (int i = 0; i < wMain::kSlots; ++i) {
    EXPECT_GE(w.sWordsInPlayX[i], 1);
    EXPECT_LE(w.sWordsInPlayX[i], 725);
    EXPECT_EQ(w.sWordsInPlayY[i], 0);
    EXPECT_EQ(w.sWordsInPlayStatus[i], "</unused>");
    EXPECT_NE(w.sWordsInPlayWord[i], "</nil>");
  }
  EXPECT_EQ(w.iWordsInPlayPreviousXPos, 375);
  EXPECT_TRUE(w.bSpeak);
  EXPECT_TRUE(w.bNotAllUsed);
  EXPECT_FALSE(w.bGameOver);
  ASSERT_NE(w.rRandom, nullptr);
}

// Difficulty and style match in any letter case ("medium", "5:00 countdown"); an unknown or empty
// difficulty leaves all three values at 0, and only countdown styles preset the minutes.
TEST_F(RoundTest, BaseDifficultyAndClockPresetFollowTheChoices) {
  struct Case {
    const char* difficulty;
    const char* style;
    int lower, upper, speed, minutes;
  };
  const Case cases[] = {
      {"Easy", "Drop 100", 1, 15, 5, 0},         {"medium", "3:00 Countdown", 1, 11, 7, 3},
      {"HARD", "5:00 countdown", 1, 6, 10, 5},   {"Extreme", "Infinite Drop", 0, 0, 0, 0},
      {"", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fw::test::Reset();
    mGlobals::sDifficulty = c.difficulty;
    wMain& w = Open(c.style);
    EXPECT_EQ(w.iLower, c.lower) << c.difficulty;
    EXPECT_EQ(w.iUpper, c.upper) << c.difficulty;
    EXPECT_EQ(w.iSpeed, c.speed) << c.difficulty;
    EXPECT_EQ(w.iMinutes, c.minutes) << c.style;
    EXPECT_EQ(w.iHours, 0);
    EXPECT_EQ(w.iSeconds, 0);
    // Difficulty changes the speed value, never the Drop 100 loop's period of 150 ms.
    EXPECT_EQ(w.tmrMainGameLoopDrop100.Period(), 150);
  }
}

// Sound off silences speech too: nothing at all is spoken then.
TEST_F(RoundTest, ReadyIsSpokenOnlyWithSoundOn) {
  for (bool soundOn : {true, false}) {
    fw::test::Reset();
    mGlobals::bSoundOn = soundOn;
    Open();
    EXPECT_EQ(Recorded().spoken, soundOn ? std::vector<std::string>{"Ready!"} : std::vector<std::string>{});
  }
}

// The style's loop (and clock) start on the pause timer's second tick, 2000 ms after opening.
TEST_F(RoundTest, StartPauseStartsTheStylesLoopAfterTwoSeconds) {
  // Member pointers pick the loop and clock timers each style should start.
  struct Case {
    const char* style;
    fw::Timer wMain::*loop;
    fw::Timer wMain::*clock;  // nullptr: no clock
  };
  const Case cases[] = {
      {"Drop 100", &wMain::tmrMainGameLoopDrop100, nullptr},
      {"10 Hit Bottom", &wMain::tmrMainGameLoop10HitBottom, nullptr},
      {"Infinite Drop", &wMain::tmrMainGameLoopInfiniteDrop, &wMain::tmrTimeUp},
      {"3:00 Countdown", &wMain::tmrMainGameLoopCountdown, &wMain::tmrTimeDown},
      {"5:00 Countdown", &wMain::tmrMainGameLoopCountdown, &wMain::tmrTimeDown},
      {"drop 100", &wMain::tmrMainGameLoopDrop100, nullptr},
  };
  for (const Case& c : cases) {
    fw::test::Reset();
    wMain& w = Open(c.style);
    // At 1999 ms the 1000 ms pause timer has ticked once and nothing has started; its second tick
    // at 2000 ms starts the loop and stops the pause.
    Advance(1999);
    EXPECT_EQ((w.*c.loop).Mode(), fw::Timer::ModeOff) << c.style;
    EXPECT_EQ(w.tmrPauseAtBeginning.Mode(), fw::Timer::ModeMultiple) << c.style;
    EXPECT_FALSE(w.cvEndGame.Visible()) << c.style;
    Advance(1);
    EXPECT_EQ((w.*c.loop).Mode(), fw::Timer::ModeMultiple) << c.style;
    EXPECT_EQ(w.tmrPauseAtBeginning.Mode(), fw::Timer::ModeOff) << c.style;
    if (c.clock) {
      EXPECT_EQ((w.*c.clock).Mode(), fw::Timer::ModeMultiple) << c.style;
    }
    // Only Infinite Drop shows the end button and counts up; both countdown styles count down.
    const bool infinite = std::string(c.style) == "Infinite Drop";
    EXPECT_EQ(w.cvEndGame.Visible(), infinite) << c.style;
    EXPECT_EQ(w.cvEndGame.Enabled(), infinite) << c.style;
    EXPECT_EQ(w.stEndGame.Visible(), infinite) << c.style;
    EXPECT_EQ(w.bShowClockUp, infinite) << c.style;
    EXPECT_EQ(w.bShowClockDown, c.clock == &wMain::tmrTimeDown) << c.style;
    // Counts every running timer: the loop alone, or the loop and its clock, so the pause and
    // nothing else stays on.
    int running = 0;
    for (fw::Timer* t : fw::test::TimersOf(w)) running += t->Mode() != fw::Timer::ModeOff;
    EXPECT_EQ(running, c.clock ? 2 : 1) << c.style;
  }
}

// A style no case names leaves even the pause timer off after its ticks, and the round never ends.
TEST_F(RoundTest, UnknownStyleStartsNothing) {
  wMain& w = Open("Sudden Death");
  Advance(5000);
  for (fw::Timer* t : fw::test::TimersOf(w)) EXPECT_EQ(t->Mode(), fw::Timer::ModeOff);
  EXPECT_FALSE(w.bGameOver);
}

TEST_F(RoundTest, EndButtonEndsAnInfiniteDropRound) {
  wMain& w = Open("Infinite Drop");
  // Three count-up ticks after the 2000 ms pause give "3 Seconds".
  Advance(2000 + 3000);
  ASSERT_EQ(w.stSpecialAlert.Text(), "3 Seconds");
  fw::test::Click(w.cvEndGame);

  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.tmrMainGameLoopInfiniteDrop.Mode(), fw::Timer::ModeOff);
  EXPECT_EQ(w.tmrTimeUp.Mode(), fw::Timer::ModeOff);
  EXPECT_FALSE(w.cvEndGame.Visible());
  EXPECT_FALSE(w.stEndGame.Visible());
  EXPECT_TRUE(w.cvPlayAgain.Visible());
  EXPECT_TRUE(w.cvPlayAgain.Enabled());
  EXPECT_TRUE(w.stPlayAgain.Visible());
  // Unlike a countdown's end, which makes EditField1 read-only, the end button leaves it editable.
  EXPECT_FALSE(w.EditField1.ReadOnly());
  EXPECT_EQ(Plays("sndGameOver"), 1);  // score 0: not a clean round

  // The clock's last text and "Game Over" take turns every 750 ms.
  EXPECT_EQ(w.stSpecialAlert.Text(), "3 Seconds");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "3 Seconds");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
}

TEST_F(RoundTest, EndButtonBeforeTheFirstClockTickBlinksWithAnEmptyLine) {
  wMain& w = Open("Infinite Drop");
  // At 2500 ms the count-up clock has not ticked, so its text is still empty and the blink
  // alternates with an empty line.
  Advance(2500);
  fw::test::Click(w.cvEndGame);
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "");
}

// Clean round: nothing missed and a score above 0.
TEST_F(RoundTest, EndSoundFollowsTheCleanRoundRule) {
  // Twelve combinations: a missed word or a score of -5 or 0 makes the round unclean. With sound
  // on, score 1 and nothing missed plays only sndSuccess, any other case only sndGameOver; sound
  // off plays nothing.
  for (bool missedSomething : {false, true}) {
    for (int score : {-5, 0, 1}) {
      for (bool soundOn : {true, false}) {
        fw::test::Reset();
        mGlobals::bSoundOn = soundOn;
        wMain& w = Open("Infinite Drop");
        Advance(2000);
        w.efMissed.SetText(missedSomething ? "cat" : "");
        w.iScore = score;
        // Sounds counted before the click, so the difference holds the end sound alone.
        const int before = static_cast<int>(Recorded().sounds.size());
        fw::test::Click(w.cvEndGame);
        const bool clean = !missedSomething && score > 0;
        SCOPED_TRACE(testing::Message() << "missed " << missedSomething << " score " << score
                                        << " sound " << soundOn);
        EXPECT_EQ(Plays("sndSuccess"), soundOn && clean ? 1 : 0);
        EXPECT_EQ(Plays("sndGameOver"), soundOn && !clean ? 1 : 0);
        EXPECT_EQ(static_cast<int>(Recorded().sounds.size()) - before, soundOn ? 1 : 0);
      }
    }
  }
}

// The score is set after the end button, so the hand-over takes whatever iScore holds when
// Continue is clicked, negative and zero included.
TEST_F(RoundTest, ContinueHandsTheRoundsScoreToNameEntryOnce) {
  for (int score : {-40, 0, 1234}) {
    fw::test::Reset();
    mGlobals::sMode = "Anatomy";
    mGlobals::sDifficulty = "Hard";
    wMain& w = Open("Infinite Drop");
    Advance(2000);
    fw::test::Click(w.cvEndGame);
    w.iScore = score;
    fw::test::SetSoundPlayingPolls("sndBegin", 3);

    fw::test::Click(w.cvPlayAgain);
    fw::test::Click(w.cvPlayAgain);                                     // a second click does nothing
    fw::test::ChooseMenuItem("FileEndThisRound");              // nor does the menu
    // Lets queued work run before the windows are checked.
    fw::test::Settle();

    EXPECT_EQ(mGlobals::iScore, score);
    EXPECT_EQ(Plays("sndBegin"), 1);
    EXPECT_NE(fw::FindOpen<wEnterName>(), nullptr);
    EXPECT_EQ(fw::FindOpen<wSplash>(), nullptr);
    EXPECT_FALSE(MainOpen());
    EXPECT_FALSE(mGlobals::bMainIsOpen);
    // Name entry builds its category text from the selector, not the list's display name.
    EXPECT_EQ(mGlobals::sMode + " - " + mGlobals::sGamePlayStyle + " - " + mGlobals::sDifficulty,
              "Anatomy - Infinite Drop - Hard");
    Advance(10000);  // nothing of the round fires any more
    EXPECT_EQ(mGlobals::iScore, score);
  }
}

TEST_F(RoundTest, ContinueWithSoundOffPlaysNothing) {
  mGlobals::bSoundOn = false;
  wMain& w = Open("Infinite Drop");
  Advance(2000);
  fw::test::Click(w.cvEndGame);
  fw::test::Click(w.cvPlayAgain);
  fw::test::Settle();
  EXPECT_TRUE(Recorded().sounds.empty());
  EXPECT_NE(fw::FindOpen<wEnterName>(), nullptr);
}

// A countdown round ended from the menu: nothing of it runs on (no clock text, no end sound,
// no "Continue"), the start screen comes back and no name entry opens.
TEST_F(RoundTest, EndThisRoundStopsACountdownRoundForGood) {
  wMain& w = Open("3:00 Countdown");
  // Five countdown ticks after the pause take 3:00 down to 2:55.
  Advance(2000 + 5000);
  ASSERT_EQ(w.stSpecialAlert.Text(), "2:55");

  // The menu plays sndGameOver and clears bMainIsOpen at once; the window itself is gone only
  // after Settle.
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileEndThisRound"));
  EXPECT_EQ(Plays("sndGameOver"), 1);
  EXPECT_FALSE(mGlobals::bMainIsOpen);
  fw::test::Settle();
  EXPECT_FALSE(MainOpen());
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);

  const auto soundsBefore = Recorded().sounds.size();
  Advance(200000);  // well past the countdown's end
  EXPECT_EQ(Recorded().sounds.size(), soundsBefore);
  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  // iScore stays 0: a round ended from the menu hands over no score.
  EXPECT_EQ(mGlobals::iScore, 0);
}

// Phase 0 ends during the start pause, 1 during play, 2 after a clean end button press (score 50),
// whose sndSuccess is counted beforehand so the menu adds none; each phase still plays exactly one
// sndGameOver.
TEST_F(RoundTest, EndThisRoundWorksInEveryPhaseAndAlwaysPlaysGameOver) {
  // During the start pause, during play, and after the round is over; a clean round too.
  for (int phase = 0; phase < 3; ++phase) {
    fw::test::Reset();
    wMain& w = Open("Infinite Drop");
    if (phase >= 1) Advance(2000);
    if (phase == 2) {
      w.iScore = 50;
      fw::test::Click(w.cvEndGame);
    }
    const int successBefore = Plays("sndSuccess");
    EXPECT_TRUE(fw::test::ChooseMenuItem("FileEndThisRound")) << phase;
    EXPECT_EQ(Plays("sndSuccess"), successBefore) << phase;
    EXPECT_EQ(Plays("sndGameOver"), 1) << phase;
    fw::test::Settle();
    EXPECT_FALSE(MainOpen()) << phase;
    EXPECT_NE(fw::FindOpen<wSplash>(), nullptr) << phase;
    Advance(5000);
  }
}

// The high scores window opens beside the round, whose loop keeps running.
TEST_F(RoundTest, ShowHighScoresLeavesTheRoundRunning) {
  wMain& w = Open("Drop 100");
  Advance(2000);
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileShowHighScores"));
  EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
  EXPECT_TRUE(MainOpen());
  EXPECT_EQ(w.tmrMainGameLoopDrop100.Mode(), fw::Timer::ModeMultiple);
}

// Closing stops every timer, the end button's blink included; 400 s later no sound has played and
// no round window has opened.
TEST_F(RoundTest, NoTimerFiresAfterClose) {
  for (const char* style : {"Infinite Drop", "3:00 Countdown", "Drop 100"}) {
    fw::test::Reset();
    wMain& w = Open(style);
    Advance(2000 + 1000);
    if (std::string(style) == "Infinite Drop") fw::test::Click(w.cvEndGame);  // leaves the blink on
    w.Close();
    EXPECT_FALSE(mGlobals::bMainIsOpen);
    for (fw::Timer* t : fw::test::TimersOf(w)) EXPECT_EQ(t->Mode(), fw::Timer::ModeOff) << style;
    const auto soundsBefore = Recorded().sounds.size();
    fw::test::Settle();
    Advance(400000);
    EXPECT_EQ(Recorded().sounds.size(), soundsBefore) << style;
    EXPECT_FALSE(MainOpen());
  }
}

// A handler that still runs while its window is closing works on that window: it never
// opens a fresh round window through the accessor.
TEST_F(RoundTest, HandlersOfAClosingWindowOpenNoOtherWindow) {
  // Hard at 20000 lands in the top band, so speed becomes 12 on the closed window.
  mGlobals::sDifficulty = "Hard";
  wMain& w = Open("3:00 Countdown");
  Advance(2000);
  w.Close();
  ASSERT_FALSE(MainOpen());

  w.iScore = 20000;
  w.mAutoAdjustDifficulty();
  EXPECT_EQ(w.iSpeed, 12);
  w.mAppearanceUpdate();
  EXPECT_EQ(w.Title(), "Tandrel Typing v1.2");
  // Zero minutes and one second make this tick the countdown's end, which here plays sndSuccess.
  w.iMinutes = 0;
  w.iSeconds = 1;
  w.tmrTimeDown_Action();  // the countdown's end
  EXPECT_EQ(Plays("sndSuccess"), 1);
  EXPECT_FALSE(MainOpen());
  fw::test::Settle();
  EXPECT_FALSE(MainOpen());
}

// Asking the window to close ends the round as the menu item does: start screen back, no name
// entry.
TEST_F(RoundTest, CloseRequestEndsTheRoundLikeTheMenu) {
  wMain& w = Open("5:00 Countdown");
  Advance(3000);
  fw::test::RequestClose(w);
  fw::test::Settle();
  EXPECT_FALSE(MainOpen());
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
}

// An unknown word list: the message shows, the program quits and no round runs.
TEST_F(RoundTest, UnknownWordListShowsErrorAndQuits) {
  // "Birds" and the empty selector name no known list; one message shows, the application quits
  // with code 0, and later time brings no sound or further message.
  for (const char* selector : {"Birds", ""}) {
    fw::test::Reset();
    // A live Application so its quitting and exit code can be read.
    fw::Application app;
    mGlobals::sMode = selector;
    // A temporary window: building it alone triggers the error.
    win::wMain();

    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"Error 190-9"}) << selector;
    EXPECT_TRUE(app.IsQuitting()) << selector;
    EXPECT_EQ(app.ExitCode(), 0);
    fw::test::Settle();
    EXPECT_FALSE(MainOpen()) << selector;
    EXPECT_FALSE(mGlobals::bMainIsOpen);
    const auto soundsBefore = Recorded().sounds.size();
    Advance(10000);
    EXPECT_EQ(Recorded().sounds.size(), soundsBefore);
    EXPECT_EQ(Recorded().messages.size(), 1u);
  }
}

}  // namespace
