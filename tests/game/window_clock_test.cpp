// The round clocks: the countdown and its end, the count-up texts, the "Game Over" blink.
#include <gtest/gtest.h>

#include "WindowFixture.h"

using fw::test::Advance;

namespace {

class ClockTest : public WindowTest {};

TEST_F(ClockTest, ThreeMinuteCountdownTextsAndEnd) {
  wMain& w = Open("3:00 Countdown");
  Advance(2000);  // the clock starts with the loop
  const struct {
    int tick;
    const char* text;
  } steps[] = {{1, "2:59"},          {115, "1:05"},      {120, "1:00"},
               {121, "59 Seconds"},  {170, "10 Seconds"}, {171, "9 Seconds"},
               {178, "2 Seconds"},   {179, "1 Second"}};
  int at = 0;
  for (const auto& s : steps) {
    Advance(1000LL * (s.tick - at));
    at = s.tick;
    EXPECT_EQ(w.stSpecialAlert.Text(), s.text) << "tick " << s.tick;
    EXPECT_EQ(w.sTime, s.text);
    EXPECT_FALSE(w.bGameOver);
  }

  Advance(1000);  // tick 180
  EXPECT_EQ(w.stSpecialAlert.Text(), "Time up!");
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.tmrTimeDown.Mode(), fw::Timer::ModeOff);
  EXPECT_EQ(w.tmrMainGameLoopCountdown.Mode(), fw::Timer::ModeOff);
  EXPECT_TRUE(w.EditField1.ReadOnly());
  EXPECT_TRUE(w.cvPlayAgain.Visible());
  EXPECT_TRUE(w.cvPlayAgain.Enabled());
  EXPECT_TRUE(w.stPlayAgain.Visible());
  EXPECT_EQ(Plays("sndGameOver"), 1);

  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Time up!");
  Advance(750);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  EXPECT_EQ(Plays("sndGameOver"), 1);
}

TEST_F(ClockTest, FiveMinuteCountdownRunsThreeHundredTicksAndEndsClean) {
  wMain& w = Open("5:00 Countdown");
  w.iLower = w.iUpper = 1;  // the spawn draw never hits 5: no word falls, none is missed
  Advance(2000 + 1000);
  EXPECT_EQ(w.stSpecialAlert.Text(), "4:59");
  w.iScore = 10;  // nothing missed: a clean round
  Advance(298 * 1000);
  EXPECT_EQ(w.stSpecialAlert.Text(), "1 Second");
  Advance(1000);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Time up!");
  EXPECT_EQ(Plays("sndSuccess"), 1);
  EXPECT_EQ(Plays("sndGameOver"), 0);
}

// Count-up texts by the number of clock ticks.
TEST_F(ClockTest, CountUpTexts) {
  const struct {
    int ticks;
    const char* text;
  } cases[] = {{1, "1 Second"},  {2, "2 Seconds"},  {59, "59 Seconds"}, {60, "1:00"},
               {61, "1:01"},     {599, "9:59"},     {600, "10:00"},     {3599, "59:59"},
               {3600, "1:00:00"}, {3661, "1:01:01"}};
  wMain& w = Open("Infinite Drop");
  w.bShowClockUp = true;
  int at = 0;
  for (const auto& c : cases) {
    for (; at < c.ticks; ++at) w.tmrTimeUp_Action();
    EXPECT_EQ(w.stSpecialAlert.Text(), c.text) << c.ticks;
    EXPECT_EQ(w.sTime, c.text);
  }
}

TEST_F(ClockTest, CountUpWrapsAfterTwentyFourHours) {
  wMain& w = Open("Infinite Drop");
  w.bShowClockUp = true;
  w.iHours = 24;
  w.iMinutes = 59;
  w.iSeconds = 58;
  w.tmrTimeUp_Action();
  EXPECT_EQ(w.stSpecialAlert.Text(), "24:59:59");
  w.tmrTimeUp_Action();
  EXPECT_EQ(w.stSpecialAlert.Text(), "0 Second");
}

TEST_F(ClockTest, CountUpRunsFromTheStartPauseInInfiniteDrop) {
  wMain& w = Open("Infinite Drop");
  Advance(1999 + 1000);
  EXPECT_EQ(w.stSpecialAlert.Text(), "");
  Advance(1);
  EXPECT_EQ(w.stSpecialAlert.Text(), "1 Second");
  Advance(60000);
  EXPECT_EQ(w.stSpecialAlert.Text(), "1:01");
}

}  // namespace
