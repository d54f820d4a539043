// Whole rounds of each game play style, from opening the window to their end, on the manual
// clock.
#include "loop_fixture.h"

namespace {

// Fixture for whole rounds: the shared LoopTest setup plus a helper that drives the manual clock
// until a round ends.
class LoopRoundTest : public LoopTest {
 protected:
  // Plays tick by tick until the round is over or the time is up.
  static void Play(wMain& w, bool typing, long long maxMs) {
    // The clock moves in 150 ms steps and stops as soon as the round is over, so a 30 minute limit
    // allows at most 12000 steps.
    for (long long t = 0; t < maxMs && !w.bGameOver; t += 150) {
      // With typing off, every word is left to fall to the bottom, which is what the untyped "10
      // Hit Bottom" round relies on.
      if (typing) roundsetup::TypeFirstFallingWord(w);
      fw::test::Advance(150);
    }
  }
};

TEST_F(LoopRoundTest, DropHundredPlayedCleanEndsWithTheFanfare) {
  mGlobals::sGamePlayStyle = "Drop 100";
  mGlobals::sDifficulty = "Hard";
  wMain& w = win::wMain();
  // Thirty minutes is only an upper bound; the ASSERT that follows checks that the round ended
  // well before it ran out.
  Play(w, true, 30 * 60 * 1000);
  ASSERT_TRUE(w.bGameOver);
  EXPECT_EQ(w.iTyped, 100);
  EXPECT_EQ(w.iMissed, 0);
  EXPECT_EQ(CountStatus(w, wMain::kStatusUsed), 100);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  EXPECT_EQ(Plays("sndSuccess"), 1);
  EXPECT_EQ(Plays("sndGameOver"), 0);
  EXPECT_EQ(Plays("sndWordFall"), 100);
  EXPECT_EQ(static_cast<int>(Spoken().size()), 1 + 100);  // "Ready!" and every word
  EXPECT_TRUE(w.cvPlayAgain.Visible());

  const int score = w.iScore;
  // Five more seconds on the clock must leave the score unchanged, so no tick may still run after
  // the fanfare.
  fw::test::Advance(5000);
  EXPECT_EQ(w.iScore, score);
}

TEST_F(LoopRoundTest, TenHitBottomUntypedEndsAtTheTenthMiss) {
  mGlobals::sGamePlayStyle = "10 Hit Bottom";
  mGlobals::sDifficulty = "Medium";
  wMain& w = win::wMain();
  Play(w, false, 30 * 60 * 1000);
  ASSERT_TRUE(w.bGameOver);
  EXPECT_EQ(w.iMissed, 10);
  EXPECT_EQ(w.stWordsMissed.Text(), "Missed 10");
  EXPECT_EQ(Plays("sndMissed"), 10);
  EXPECT_EQ(Plays("sndGameOver"), 1);
  EXPECT_EQ(w.tmrMainGameLoop10HitBottom.Mode(), fw::Timer::ModeOff);
  // Nothing is typed and each miss takes points off, so the score ends below zero.
  EXPECT_LT(w.iScore, 0);
  fw::test::Advance(5000);
  EXPECT_EQ(w.iMissed, 10);
}

TEST_F(LoopRoundTest, InfiniteDropRecyclesUntilTheEndButton) {
  mGlobals::sGamePlayStyle = "Infinite Drop";
  mGlobals::sDifficulty = "Hard";
  mGlobals::bSpeakingLevel = false;
  wMain& w = win::wMain();
  // The loop stops once more than 110 words are typed, which can only happen after the 100-word
  // list has been recycled.
  for (long long t = 0; t < 60 * 60 * 1000 && w.iTyped <= 110; t += 150) {
    roundsetup::TypeFirstFallingWord(w);
    fw::test::Advance(150);
  }
  ASSERT_GT(w.iTyped, 100);  // more words than the list holds: the list came round again
  EXPECT_EQ(w.iMissed, 0);
  EXPECT_EQ(Plays("sndTypedNoSpeak"), w.iTyped);
  EXPECT_FALSE(w.bGameOver);

  fw::test::Click(w.cvEndGame);
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.tmrMainGameLoopInfiniteDrop.Mode(), fw::Timer::ModeOff);
  const int typed = w.iTyped;
  fw::test::Advance(3000);
  EXPECT_EQ(w.iTyped, typed);
}

TEST_F(LoopRoundTest, CountdownsTickUntilTheirTimeIsUp) {
  struct Case {
    const char* style;
    long long seconds;
  };
  // Each case is copied by value and the window is restarted, so the two countdowns share no
  // state.
  for (const Case c : {Case{"3:00 Countdown", 180}, Case{"5:00 Countdown", 300}}) {
    SCOPED_TRACE(c.style);
    mGlobals::sGamePlayStyle = c.style;
    mGlobals::sDifficulty = "Medium";
    Restart();
    wMain& w = win::wMain();
    // For 180 seconds this advances 2000 + 170000 ms, leaving ten seconds for the typed Play run,
    // which gets twenty.
    fw::test::Advance(2000 + (c.seconds - 10) * 1000);  // start pause, then most of the clock
    EXPECT_FALSE(w.bGameOver);
    // Nothing was typed during the long advance, so some words have already reached the bottom.
    EXPECT_GT(w.iMissed, 0);
    EXPECT_EQ(w.tmrMainGameLoopCountdown.Mode(), fw::Timer::ModeMultiple);
    Play(w, true, 20 * 1000);
    ASSERT_TRUE(w.bGameOver);
    EXPECT_EQ(w.tmrMainGameLoopCountdown.Mode(), fw::Timer::ModeOff);
    const int typed = w.iTyped, missed = w.iMissed;
    fw::test::Advance(3000);
    EXPECT_EQ(w.iTyped, typed);
    EXPECT_EQ(w.iMissed, missed);
  }
}

}  // namespace
