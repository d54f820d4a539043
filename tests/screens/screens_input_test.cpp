// The start screen and the preferences window under the mouse and the keyboard as a player
// uses them: a click anywhere on a choice takes it, and the keyboard never starts a round.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTest.h"
#include "app/Windows.h"
#include "framework/testing/Testing.h"
#include "game/window/wMain.h"
#include "screens/wPreferences.h"
#include "screens/wSplash.h"

namespace {

using ScreensInputTest = ScreensTest;

TEST_F(ScreensInputTest, AClickBesideARadioCaptionChoosesIt) {
  struct Case {
    int x, y;
    std::string* property;
    const char* value;
  };
  const Case cases[] = {
      {585, 205, &mGlobals::sDifficulty, "Hard"},
      {650, 170, &mGlobals::sDifficulty, "Medium"},
      {300, 205, &mGlobals::sGamePlayStyle, "Infinite Drop"},
      {470, 174, &mGlobals::sGamePlayStyle, "5:00 Countdown"},
  };
  wSplash& s = win::wSplash();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fw::test::ClickAt(s, c.x, c.y);
    EXPECT_EQ(*c.property, c.value);
  }
  EXPECT_TRUE(s.rdMedium.Value());
  EXPECT_TRUE(s.rd5MinCountdown.Value());
}

TEST_F(ScreensInputTest, TabAndSpaceOnTheStartScreenNeverStartARound) {
  wSplash& s = win::wSplash();
  for (int i = 0; i < 16; ++i) {  // round the whole focus chain and more
    fw::test::PressKeys(s, "Tab");
    fw::test::PressKeys(s, "Space");
    ASSERT_EQ(fw::FindOpen<wMain>(), nullptr) << "after " << i + 1 << " Tab presses";
  }
  EXPECT_EQ(fw::FindOpen<wSplash>(), &s);
}

TEST_F(ScreensInputTest, AClickRightOfTheSoundCaptionSwitchesSound) {
  wPreferences& p = win::wPreferences();
  ASSERT_TRUE(p.chSound.Value());
  fw::test::ClickAt(p, 200, 46);
  EXPECT_FALSE(p.chSound.Value());
  EXPECT_FALSE(mGlobals::bSoundOn);
}

}  // namespace
