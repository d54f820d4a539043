// The play window as the player sees it, read back from its pixels with the game's own
// pictures: every label readable on what lies behind its text, the score in the middle of its
// bar, and a backdrop whose surfaces end inside the picture, with the balls on the window's
// white beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "framework/Strings.h"
#include "support/Contrast.h"

namespace {

constexpr fw::Color kWhite = fw::RGB(255, 255, 255);

class LookTest : public WindowTest {
 protected:
  static void ExpectReadableLabels(wMain& w);
  // Leaves only the backdrop on the window's white.
  static void HideEveryControl(wMain& w) {
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             &w.Canvas1, &w.EditField1, &w.stHud1, &w.stHud2, &w.stHud3, &w.stHud4, &w.stHud5, &w.efTyped,
             &w.stWordsTyped, &w.efMissed, &w.stWordsMissed, &w.stScore, &w.stWordList, &w.stGamePlayStyle,
             &w.stGamePlayStyleHeader, &w.stSpecialAlert, &w.cvEndGame, &w.stEndGame, &w.cvPlayAgain,
             &w.stPlayAgain})
      c->SetVisible(false);
  }
};

// Every colour a label of the play window shows must stay readable on what lies behind the
// texts it shows: the resting colours of the layout and the flashes of the game loop (red, and
// white for the score). A long list name moves its label up by ten pixels.
TEST_F(LookTest, EveryLabelColourIsReadableBehindItsTexts) {
  for (const char* list : {"Animals", "Words from Nursery Rhymes"}) {
    SCOPED_TRACE(list);
    fw::test::Reset();
    FreshGameState();
    roundsetup::Choose(list, "Infinite Drop", "Easy");
    ExpectReadableLabels(Open("Infinite Drop"));
  }
}

void LookTest::ExpectReadableLabels(wMain& w) {
  constexpr fw::Color kRed = fw::RGB(255, 0, 0);
  // Pure red and black cannot both reach the guideline on any one colour: red gets white,
  // where it shows best (4.0 : 1) and black best of all. The ticker's oldest key fades out in
  // mid grey on the same white.
  const double kBestOnWhite = contrast::Ratio(kRed, kWhite) - 0.01;

  std::vector<std::string> styles;
  for (const char* style : {"Drop 100", "10 Hit Bottom", "Infinite Drop", "3:00 Countdown", "5:00 Countdown"})
    for (const char* difficulty : {"Easy", "Medium", "Hard"}) styles.push_back(style + fw::EndOfLine() + difficulty);
  const std::vector<std::string> keys = {"W", "g"};
  const std::vector<std::string> alerts = {"Game Over", "Time up!", "59 Seconds", "1 Second", "59:59", "24:59:59"};

  struct Shown {
    fw::StaticText* label;
    std::vector<std::string> texts;  // the widest and the tallest it shows
    fw::Color colour;
    double minimum;
  };
  std::vector<Shown> shown = {
      {&w.stHud2, keys, w.stHud2.TextColor(), contrast::kReadable},
      {&w.stHud3, keys, w.stHud3.TextColor(), contrast::kReadable},
      {&w.stHud4, keys, w.stHud4.TextColor(), contrast::kReadable},
      {&w.stHud5, keys, w.stHud5.TextColor(), kBestOnWhite},
      {&w.stScore, {"Score 0", "Score -2147483648"}, w.stScore.TextColor(), contrast::kReadable},
      {&w.stScore, {"Score 0", "Score -2147483648"}, kWhite, contrast::kReadable},
      {&w.stGamePlayStyleHeader, {"Game Play Style"}, w.stGamePlayStyleHeader.TextColor(), contrast::kReadable},
      {&w.stGamePlayStyle, styles, w.stGamePlayStyle.TextColor(), contrast::kReadable},
      {&w.stSpecialAlert, alerts, w.stSpecialAlert.TextColor(), contrast::kReadable},
      {&w.stEndGame, {w.stEndGame.Text()}, w.stEndGame.TextColor(), contrast::kReadable},
      {&w.stPlayAgain, {w.stPlayAgain.Text()}, w.stPlayAgain.TextColor(), contrast::kReadable},
  };
  const struct {
    fw::StaticText* label;
    std::vector<std::string> texts;
  } flashing[] = {{&w.stHud1, keys},
                  {&w.stWordList, {w.stWordList.Text()}},
                  {&w.stWordsTyped, {"Typed 100"}},
                  {&w.stWordsMissed, {"Missed 100"}}};
  for (const auto& f : flashing) {
    shown.push_back({f.label, f.texts, f.label->TextColor(), contrast::kReadable});
    shown.push_back({f.label, f.texts, kRed, kBestOnWhite});
  }

  // Each label is read with every label out of the way; the ball captions on their balls.
  for (const Shown& s : shown) s.label->SetVisible(false);
  for (bool balls : {false, true}) {
    w.cvEndGame.SetVisible(balls);
    w.cvPlayAgain.SetVisible(balls);
    for (const Shown& s : shown) {
      const bool caption = s.label == &w.stEndGame || s.label == &w.stPlayAgain;
      if (caption != balls) continue;
      for (const std::string& text : s.texts) {
        const std::vector<fw::Color> behind = contrast::BehindText(w, *s.label, text);
        ASSERT_FALSE(behind.empty()) << s.label->Name() << " shows no ink for " << text;
        EXPECT_GE(contrast::Lowest(s.colour, behind), s.minimum)
            << s.label->Name() << " showing \"" << text << "\" in " << int(s.colour.r) << "," << int(s.colour.g)
            << "," << int(s.colour.b);
      }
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

// The window is larger than its backdrop, and its white shows beyond the picture: no surface
// may run off the picture's right or bottom edge, where it would end in a cut.
TEST_F(LookTest, TheBackdropsSurfacesEndInsideThePicture) {
  wMain& w = Open();
  HideEveryControl(w);
  ASSERT_NE(p1000x700(), nullptr);
  const int width = p1000x700()->Width(), height = p1000x700()->Height();
  // The last column, then the last row.
  std::vector<fw::Color> edge = fw::test::WindowPixels(w, width - 1, 0, 1, height);
  const std::vector<fw::Color> bottom = fw::test::WindowPixels(w, 0, height - 1, width, 1);
  edge.insert(edge.end(), bottom.begin(), bottom.end());
  const auto mark = std::find_if(edge.begin(), edge.end(), [](fw::Color c) { return c != kWhite; });
  if (mark != edge.end()) {
    const int i = static_cast<int>(mark - edge.begin());
    ADD_FAILURE() << "a surface reaches the edge at " << (i < height ? width - 1 : i - height) << ", "
                  << (i < height ? i : height - 1);
  }
}

// The two balls, with their shadows, lie on the window's white with room around them: they
// cross no edge of a card or strip, whether or not the other one shows.
TEST_F(LookTest, TheBallsSitOnTheWindowsWhite) {
  wMain& w = Open("Infinite Drop");
  HideEveryControl(w);
  for (fw::Canvas* ball : {&w.cvEndGame, &w.cvPlayAgain}) {
    SCOPED_TRACE(ball->Name());
    constexpr int kRoom = 2;
    const int x = ball->Left() - kRoom, y = ball->Top() - kRoom;
    const int width = ball->Width() + 2 * kRoom, height = ball->Height() + 2 * kRoom;
    ball->SetVisible(true);
    const std::vector<fw::Color> with = fw::test::WindowPixels(w, x, y, width, height);
    ball->SetVisible(false);
    const std::vector<fw::Color> without = fw::test::WindowPixels(w, x, y, width, height);

    int ballPixels = 0, marked = 0;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        if (with[row * width + col] == without[row * width + col]) continue;
        ++ballPixels;
        // The ball draws here: the backdrop around must be white, kRoom pixels each way.
        for (int dy = -kRoom; dy <= kRoom; ++dy) {
          for (int dx = -kRoom; dx <= kRoom; ++dx) {
            const int r = row + dy, c = col + dx;
            if (r < 0 || c < 0 || r >= height || c >= width) continue;
            if (without[r * width + c] != kWhite) ++marked;
          }
        }
      }
    }
    EXPECT_GT(ballPixels, 2000);
    EXPECT_EQ(marked, 0);
  }
}

}  // namespace
