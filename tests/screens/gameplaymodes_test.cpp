// The game-modes window: the exact description, sized by the interface font.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTest.h"
#include "app/Windows.h"
#include "framework/testing/Testing.h"
#include "screens/wGamePlayModes.h"

namespace {

// The fixture adds nothing, so each test starts from the fresh world that ScreensTest sets up.
class GamePlayModesTest : public ScreensTest {};

TEST_F(GamePlayModesTest, ShowsTheFiveStylesAsParagraphs) {
  // The size is passed through unchanged: the description must come out at 13, the same number
  // that was set.
  mGlobals::iTheFontSize = 13;  // taken as it is, no offset
  wGamePlayModes& w = win::wGamePlayModes();
  // The text must match to the character, including the single trailing blank after the 3:00
  // paragraph, which the 5:00 paragraph does not have.
  const std::string paragraphs[] = {
      "Drop 100 - In this game mode the game is over after 100 words have been released.  This can "
      "result in any combination of typed and missed words totaling up to 100 words.",
      "10 Hit Bottom - The game is over when 10 words hit the bottom.  The computer will keep dropping "
      "words until 10 hit the bottom.  This can result in lengthy games and high scores for skilled "
      "players.",
      "Infinite Drop - The game is not over until the player clicks the END GAME button.  A timer will "
      "count up from 0 in this mode and time will be included in results.  This mode is great for "
      "extended practice.",
      "3:00 Countdown - A timer will count down from 3 minutes to 0.  Game is over when timer reaches 0. ",
      "5:00 Countdown - A timer will count down from 5 minutes to 0.  Game is over when timer reaches 0.",
  };
  // Each paragraph is followed by two newlines, and one more is added at the end, so the text
  // closes with three newlines.
  std::string expected;
  for (const std::string& p : paragraphs) expected += p + "\n\n";
  expected += "\n";

  EXPECT_EQ(w.StaticText1.Text(), expected);
  // A second check on the joined text: whatever fw::Len counts must total 777.
  EXPECT_EQ(fw::Len(w.StaticText1.Text()), 777);
  EXPECT_EQ(w.StaticText1.TextSize(), 13);
  EXPECT_EQ(w.StaticText1.TextFont(), "Geneva");
  EXPECT_EQ(w.Title(), "Game Modes");
  EXPECT_EQ(w.Width(), 423);
  EXPECT_EQ(w.Height(), 405);
}

// After the close request settles, no window of this type is left open.
TEST_F(GamePlayModesTest, CloseRequestClosesIt) {
  wGamePlayModes& w = win::wGamePlayModes();
  fw::test::RequestClose(w);
  fw::test::Settle();
  EXPECT_EQ(fw::FindOpen<wGamePlayModes>(), nullptr);
}

}  // namespace
