// The play window as the player sees it, read back from its pixels with the game's own
// pictures: the play-style card and the "Continue" ball that lies over its corner.
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace {

class LookTest : public WindowTest {};

bool Dark(fw::Color c) { return c.r < 100 && c.g < 100 && c.b < 140; }

TEST_F(LookTest, ThePlayStyleCardHoldsItsLabelAndShowsAroundTheContinueBall) {
  wMain& w = Open("Infinite Drop");
  fw::test::Advance(3000);
  w.cvEndGame.Click();
  ASSERT_TRUE(w.cvPlayAgain.Visible());

  // The label's two lines reach down to row 641: the card runs under all of it.
  const int bottom = w.stGamePlayStyle.Top() + w.stGamePlayStyle.Height() - 1;
  EXPECT_TRUE(Dark(fw::test::WindowPixel(w, 800, bottom)));
  EXPECT_TRUE(Dark(fw::test::WindowPixel(w, 880, bottom)));
  // Beside the ball, inside its canvas, the card still shows: no white square around it.
  EXPECT_TRUE(Dark(fw::test::WindowPixel(w, w.cvPlayAgain.Left() + 2, w.cvPlayAgain.Top() + 2)));
}

}  // namespace
