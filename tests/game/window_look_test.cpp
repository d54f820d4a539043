// The play window as the player sees it, read back from its pixels with the game's own
// pictures: the play-style card and the "Continue" ball that lies over its corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/Resources.h"
#include "support/Contrast.h"

namespace {

class LookTest : public WindowTest {
 protected:
  static void ExpectReadableLabels(wMain& w);
};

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

// Every colour a label of the play window shows must stay readable on the picture behind it:
// the resting colours of the layout and the flashes of the game loop (red, and white for the
// score). A long list name moves its label up by ten pixels.
TEST_F(LookTest, EveryLabelColourIsReadableOnTheBackdrop) {
  for (const char* list : {"Animals", "Words from Nursery Rhymes"}) {
    SCOPED_TRACE(list);
    fw::test::Reset();
    FreshGameState();
    roundsetup::Choose(list, "Infinite Drop", "Easy");
    ExpectReadableLabels(Open("Infinite Drop"));
  }
}

void LookTest::ExpectReadableLabels(wMain& w) {
  ASSERT_NE(p1000x700(), nullptr);
  const fw::Picture& backdrop = *p1000x700();
  constexpr fw::Color kRed = fw::RGB(255, 0, 0), kWhite = fw::RGB(255, 255, 255);
  // Pure red and black cannot both reach the guideline on any one colour: red gets white,
  // where it shows best (4.0 : 1) and black best of all. The ticker's oldest key fades out in
  // mid grey on the same white.
  const double kBestOnWhite = contrast::Ratio(kRed, kWhite) - 0.01;

  struct Shown {
    const char* kind;
    fw::StaticText* label;
    fw::Color colour;
    double minimum;
  };
  std::vector<Shown> shown;
  for (fw::StaticText* label : {&w.stHud1, &w.stHud2, &w.stHud3, &w.stHud4, &w.stWordsTyped, &w.stWordsMissed,
                                &w.stScore, &w.stWordList, &w.stGamePlayStyle, &w.stGamePlayStyleHeader,
                                &w.stSpecialAlert, &w.stEndGame, &w.stPlayAgain}) {
    shown.push_back({"layout colour", label, label->TextColor(), contrast::kReadable});
  }
  shown.push_back({"layout colour", &w.stHud5, w.stHud5.TextColor(), kBestOnWhite});
  for (fw::StaticText* flashed : {&w.stHud1, &w.stWordList, &w.stWordsTyped, &w.stWordsMissed}) {
    shown.push_back({"red flash", flashed, kRed, kBestOnWhite});
  }
  shown.push_back({"white flash", &w.stScore, kWhite, contrast::kReadable});

  // Each label is read with every label out of the way; the ball captions on their balls.
  for (const Shown& s : shown) s.label->SetVisible(false);
  for (bool balls : {false, true}) {
    w.cvEndGame.SetVisible(balls);
    w.cvPlayAgain.SetVisible(balls);
    for (const Shown& s : shown) {
      const bool caption = s.label == &w.stEndGame || s.label == &w.stPlayAgain;
      if (caption != balls) continue;
      const fw::Color c = s.colour;
      SCOPED_TRACE(s.label->Name() + ", " + s.kind + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                   std::to_string(c.b));
      const std::vector<fw::Color> behind = contrast::Behind(w, *s.label, backdrop);
      ASSERT_FALSE(behind.empty());
      EXPECT_GE(contrast::Lowest(s.colour, behind), s.minimum);
    }
  }
}

// The score's text is centred on the blue bar the backdrop draws for it, across and down.
TEST_F(LookTest, TheScoreSitsInTheMiddleOfItsBar) {
  wMain& w = Open();
  fw::StaticText& score = w.stScore;
  const contrast::Ink ink = contrast::InkOf(w, score, "Score 1135");
  ASSERT_TRUE(ink.found);

  score.SetVisible(false);
  const int column = score.Left() + 3;  // left of the text, inside the bar
  const std::vector<fw::Color> down = fw::test::WindowPixels(w, column, score.Top() - 10, 1, score.Height() + 20);
  const auto blue = [](fw::Color c) { return c.b > 150 && c.r < 100; };
  const auto first = std::find_if(down.begin(), down.end(), blue);
  const auto last = std::find_if(down.rbegin(), down.rend(), blue);
  ASSERT_NE(first, down.end());
  const int barTop = score.Top() - 10 + static_cast<int>(first - down.begin());
  const int barBottom = score.Top() - 10 + static_cast<int>(down.rend() - last) - 1;
  const int row = (barTop + barBottom) / 2;
  const std::vector<fw::Color> across = fw::test::WindowPixels(w, 700, row, 317, 1);
  const auto left = std::find_if(across.begin(), across.end(), blue);
  const auto right = std::find_if(across.rbegin(), across.rend(), blue);
  ASSERT_NE(left, across.end());
  const int barLeft = 700 + static_cast<int>(left - across.begin());
  const int barRight = 700 + static_cast<int>(across.rend() - right) - 1;

  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (barTop + barBottom) / 2.0, 1.5)
      << "ink rows " << ink.top << ".." << ink.bottom << ", bar rows " << barTop << ".." << barBottom;
  EXPECT_NEAR((ink.left + ink.right) / 2.0, (barLeft + barRight) / 2.0, 2.0)
      << "ink columns " << ink.left << ".." << ink.right << ", bar columns " << barLeft << ".." << barRight;
}

}  // namespace
