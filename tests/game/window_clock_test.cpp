// The round clocks: the countdown and its end, the count-up texts, the "Game Over" blink.
#include <gtest/gtest.h>

#include "WindowFixture.h"

using fw::test::Advance;

namespace {

class ClockTest : public WindowTest {};

TEST_F(ClockTest, ThreeMinuteCountdownTextsAndEnd) {
  wMain& w = Open("3:00 Countdown");
  Advance(2000);  // the clock starts with the loop
  // Nothing before the first tick (never the preset 3:00); each field at its edges, the
  // seconds on both sides of ten.
  const struct {
    int tick;
    const char* text;
  } steps[] = {{0, ""},              {1, "2:59"},          {60, "2:00"},        {61, "1:59"},
               {110, "1:10"},        {111, "1:09"},        {115, "1:05"},       {120, "1:00"},
               {121, "59 Seconds"},  {170, "10 Seconds"},  {171, "9 Seconds"},  {178, "2 Seconds"},
               {179, "1 Second"}};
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

// Count-up texts by the number of clock ticks: each field at its edges, the two-digit fields
// on both sides of ten.
TEST_F(ClockTest, CountUpTexts) {
  const struct {
    int ticks;
    const char* text;
  } cases[] = {{1, "1 Second"},     {2, "2 Seconds"},     {9, "9 Seconds"},     {10, "10 Seconds"},
               {59, "59 Seconds"},  {60, "1:00"},         {61, "1:01"},         {69, "1:09"},
               {70, "1:10"},        {599, "9:59"},        {600, "10:00"},       {3599, "59:59"},
               {3600, "1:00:00"},   {3609, "1:00:09"},    {3610, "1:00:10"},    {3659, "1:00:59"},
               {3661, "1:01:01"},   {4140, "1:09:00"},    {4200, "1:10:00"},    {7199, "1:59:59"},
               {7200, "2:00:00"}};
  wMain& w = Open("Infinite Drop");
  w.bShowClockUp = true;
  int at = 0;
  for (const auto& c : cases) {
    for (; at < c.ticks; ++at) w.tmrTimeUp_Action();
    EXPECT_EQ(w.stSpecialAlert.Text(), c.text) << c.ticks;
    EXPECT_EQ(w.sTime, c.text);
  }
}

// The hours: no leading zero, 24 shown, and one second after 24:59:59 the clock starts again
// at 0 seconds, which are fewer than 2.
TEST_F(ClockTest, CountUpHours) {
  const struct {
    int hours, minutes, seconds;  // before the tick
    const char* text;
  } cases[] = {
      {9, 59, 59, "10:00:00"}, {23, 59, 59, "24:00:00"}, {24, 59, 58, "24:59:59"}, {24, 59, 59, "0 Second"}};
  wMain& w = Open("Infinite Drop");
  w.bShowClockUp = true;
  for (const auto& c : cases) {
    w.iHours = c.hours;
    w.iMinutes = c.minutes;
    w.iSeconds = c.seconds;
    w.tmrTimeUp_Action();
    EXPECT_EQ(w.stSpecialAlert.Text(), c.text);
  }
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
