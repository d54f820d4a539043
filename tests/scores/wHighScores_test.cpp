// The high-score window: its rows, the heading ring, the row blink and where "Continue" goes.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "ScoreWindowsFixture.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "game/window/wMain.h"
#include "scores/wHighScores.h"
#include "screens/wSplash.h"

namespace {

using namespace scoretest;

constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
constexpr fw::Color kRed = fw::RGB(255, 0, 0);
constexpr fw::Color kBlue = fw::RGB(0, 0, 255);

class HighScoresTest : public ScoreWindowsTest {
 protected:
  static wHighScores& Open() {
    wHighScores& w = win::wHighScores();
    w.Show();
    return w;
  }
  // The full table with its first rows taken from the cases' details and scores.
  template <typename Cases>
  static void SetTableStartingWith(const Cases& cases) {
    Table t = FullTable();
    std::size_t i = 0;
    for (const auto& c : cases) {
      t.detail[i] = c.detail;
      t.score[i] = c.score;
      ++i;
    }
    SetTable(t);
  }
};

TEST_F(HighScoresTest, RowsShowTheTableAndMarkTheLastScore) {
  Table t = FullTable();
  t.detail[2] = "no score";  // empty slot, whatever its score and letter case
  t.score[2] = 700;
  t.detail[7] = "No Score";
  t.score[7] = 0;
  t.score[5] = 700;
  t.score[8] = 700;
  t.score[9] = -3;
  SetTable(t);
  mGlobals::iScore = 700;

  wHighScores& w = Open();

  EXPECT_EQ(w.Title(), "Tandrel Typing 1.2");
  EXPECT_TRUE(mGlobals::bHighScoreIsOpen);
  EXPECT_EQ(w.stHighScores.Text(), "< High Scores >");
  EXPECT_EQ(w.Row(0).Text(), "P0, Numbers - Drop 100 - Easy, 900 points");
  EXPECT_EQ(w.Row(8).Text(), "P8, Numbers - Drop 100 - Easy, 700 points");
  EXPECT_EQ(w.Row(9).Text(), "P9, Numbers - Drop 100 - Easy, -3 points");
  const int tops[] = {52, 83, 115, 147, 179, 211, 243, 275, 307, 339};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.Row(i).Text().empty(), i == 2 || i == 7);
    EXPECT_EQ(w.Row(i).TextColor(), i == 5 || i == 8 ? kRed : kBlack);
    EXPECT_EQ(w.Row(i).TextSize(), 14);
    EXPECT_EQ(w.Row(i).Top(), tops[i]);
  }
}

// What the window shows of the play window's picture is plain white: no frame or card of the
// play window runs under the heading or beside the rows.
TEST_F(HighScoresTest, BackdropBehindTheTableIsPlainWhite) {
  wHighScores& w = Open();
  for (fw::Control* c : std::initializer_list<fw::Control*>{&w.stHighScores, &w.pbContinue, &w.Canvas1, &w.Canvas2})
    c->SetVisible(false);
  for (int i = 0; i < 10; ++i) w.Row(i).SetVisible(false);
  const std::vector<fw::Color> shown = fw::test::WindowPixels(w, 0, 0, 670, 426);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != fw::RGB(255, 255, 255)) FAIL() << "a mark at " << i % 670 << ", " << i / 670;
  }
}

// A row too wide for its line keeps its points whole. It cuts the player's name first, down
// to its first letter; the widest rows, with the longest category and ten or eleven
// characters of points, cut the category from its end as well. Drawn, a row stays clear of
// both ends of its label.
TEST_F(HighScoresTest, LongRowsKeepTheirPointsAndCutTheNameFirst) {
  const std::string longName(50, 'W');  // as long as the name entry allows, in wide letters
  const std::string realName = "Maximilian-Alexander Worthington-Featherstonehaugh";
  ASSERT_EQ(realName.size(), 50u);
  const std::string nursery = "Words from Nursery Rhymes - 5:00 Countdown - Medium";
  const std::string fruits = "Fruits and Vegetables - 10 Hit Bottom - Medium";
  const std::string cut = "\u2026";
  struct Case {
    std::string detail;
    std::int32_t score;
    std::string start;     // what the row begins with
    std::string end;       // what it ends with, whole
    std::string category;  // a cut category: what of it shows must be its start
  };
  const Case cases[] = {
      {longName + ", " + nursery, 1234567, "W", cut + ", " + nursery + ", 1234567 points", ""},
      {realName + ", " + fruits, 1234567, "Maximilian", cut + ", " + fruits + ", 1234567 points", ""},
      // A file may hold a detail without a category: it is cut as one name.
      {std::string(200, 'x'), 1234567, "xxx", cut + ", 1234567 points", ""},
      {std::string(200, 'x'), INT32_MIN, "xxx", cut + ", -2147483648 points", ""},
      {longName + ", " + nursery, INT32_MAX, "W" + cut + ", ", cut + ", 2147483647 points", nursery},
      {realName + ", " + nursery, INT32_MIN, "M" + cut + ", ", cut + ", -2147483648 points", nursery},
      {"Sam, " + nursery, INT32_MAX, "S" + cut + ", ", cut + ", 2147483647 points", nursery},
      // A one-letter name has nothing to give.
      {"A, " + nursery, INT32_MIN, "A, ", cut + ", -2147483648 points", nursery},
  };
  SetTableStartingWith(cases);
  wHighScores& w = Open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.detail + ", " + std::to_string(c.score));
    fw::StaticText& row = w.Row(static_cast<int>(i));
    const std::string text = row.Text();
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    ASSERT_GE(text.size(), c.start.size() + c.end.size()) << text;
    EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << text;
    if (!c.category.empty()) {
      const std::string kept = text.substr(c.start.size(), text.size() - c.start.size() - c.end.size());
      EXPECT_GE(kept.size(), 25u) << text;  // the list's name at least
      EXPECT_EQ(c.category.rfind(kept, 0), 0u) << text;
    }

    // Only this row shows: its ends must be backdrop.
    for (int r = 0; r < 10; ++r) w.Row(r).SetVisible(r == static_cast<int>(i));
    const std::vector<fw::Color> shown = fw::test::WindowPixels(w, row.Left(), row.Top(), row.Width(), row.Height());
    int inked = 0, atTheEdges = 0;
    for (std::size_t p = 0; p < shown.size(); ++p) {
      if (shown[p] == fw::RGB(255, 255, 255)) continue;
      const int x = static_cast<int>(p % static_cast<std::size_t>(row.Width()));
      ++inked;
      if (x < 2 || x >= row.Width() - 2) ++atTheEdges;
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(atTheEdges, 0);
  }
  EXPECT_EQ(w.Row(8).Text(), "P8, Numbers - Drop 100 - Easy, 100 points");  // short rows stay whole
}

// The cutting rule exactly, with every character measured 10 pixels wide at the rows' size:
// a row then holds 62 characters.
TEST_F(HighScoresTest, RowCuttingRuleCharacterByCharacter) {
  fw::test::SetTextWidth([](const std::string&, int size, const std::string& text) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return static_cast<double>(characters) * size * 10 / 14;
  });
  const std::string fruits = "Fruits and Vegetables - 10 Hit Bottom - Medium";
  const struct {
    std::string detail;
    std::int32_t score;
    std::string row;
  } cases[] = {
      {"Sam, Animals - Drop 100 - Easy", 980, "Sam, Animals - Drop 100 - Easy, 980 points"},
      // 62 characters fit; 63 do not, and the name gives way, without the blank or the dash
      // left before its cut.
      {"Maximilian-Alexander W, Animals - Drop 100 - Easy", 1240,
       "Maximilian-Alexander W, Animals - Drop 100 - Easy, 1240 points"},
      {"Maximilian-Alexander Wo, Animals - Drop 100 - Easy", 1240,
       "Maximilian-Alexander\u2026, Animals - Drop 100 - Easy, 1240 points"},
      {"Maximilian-Alexander, Letters and Numbers - Drop 100 - Easy", 12,
       "Maximilian\u2026, Letters and Numbers - Drop 100 - Easy, 12 points"},
      // The name down to its first letter is not enough: the category is cut from its end,
      // without the separator left before the cut.
      {"Sam, " + fruits, 1234, "S\u2026, Fruits and Vegetables - 10 Hit Bottom - Medi\u2026, 1234 points"},
      {"Sam, " + fruits, 123456789, "S\u2026, Fruits and Vegetables - 10 Hit Bottom\u2026, 123456789 points"},
      {"A, " + fruits, 123456789, "A, Fruits and Vegetables - 10 Hit Bottom\u2026, 123456789 points"},
      {std::string(70, 'x'), 1240, std::string(48, 'x') + "\u2026, 1240 points"},
  };
  SetTableStartingWith(cases);
  wHighScores& w = Open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(w.Row(static_cast<int>(i)).Text(), cases[i].row);
  }

  // An interface font so large that nothing else fits beside the points.
  ResetWorld();
  mGlobals::iTheFontSize = 100;
  SetTableStartingWith(cases);
  EXPECT_EQ(Open().Row(2).Text(), "\u2026, 1240 points");
}

TEST_F(HighScoresTest, HeadingRunsRoundItsRingEvery333Ms) {
  wHighScores& w = Open();
  const std::vector<std::string> ring = {
      "< High Scores >",     "<< High Scores >>",       "<<< High Scores >>>",
      "<<   High Scores   >>", "<     High Scores     >", " High Scores ",
  };
  for (int tick = 0; tick <= 12; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(w.stHighScores.Text(), ring[tick % 6]);
    fw::test::Advance(333);
  }
}

TEST_F(HighScoresTest, RowBlinkTurnsRowsBlueOneByOneThenOnlyTheTopOneBlinks) {
  Table t = FullTable();
  t.score[2] = t.score[4] = t.score[6] = 123;
  SetTable(t);
  mGlobals::iScore = 123;
  wHighScores& w = Open();

  // Colours of rows 2, 4 and 6 after each 500 ms tick; every other row stays black.
  const std::vector<std::vector<fw::Color>> expected = {
      {kRed, kRed, kRed},    {kBlue, kRed, kRed}, {kBlue, kBlue, kRed}, {kBlue, kBlue, kBlue},
      {kRed, kBlue, kBlue},  {kBlue, kBlue, kBlue}, {kRed, kBlue, kBlue},
  };
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(w.Row(2).TextColor(), expected[tick][0]);
    EXPECT_EQ(w.Row(4).TextColor(), expected[tick][1]);
    EXPECT_EQ(w.Row(6).TextColor(), expected[tick][2]);
    for (int other : {0, 1, 3, 5, 7, 8, 9}) EXPECT_EQ(w.Row(other).TextColor(), kBlack);
    fw::test::Advance(500);
  }
}

TEST_F(HighScoresTest, EmptyTableHasBlankRowsAndNothingBlinks) {
  wHighScores& w = Open();  // iScore 0, every slot "No Score" with 0
  fw::test::Advance(2000);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(w.Row(i).Text(), "");
    EXPECT_EQ(w.Row(i).TextColor(), kBlack);
  }
}

TEST_F(HighScoresTest, ContinueGoesBackToTheStartScreenOnlyAfterARound) {
  const struct {
    const char* what;
    bool splashOpen, mainOpen, soundOn;
    int begins, types;  // plays of sndBegin and sndType
    bool showsSplash;
  } cases[] = {
      {"after a round", false, false, true, 1, 0, true},
      {"after a round, sound off", false, false, false, 0, 0, true},
      {"over the start screen", true, false, true, 0, 1, false},
      {"over a round", false, true, true, 0, 1, false},
      {"over a round, sound off", false, true, false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    mGlobals::bSoundOn = c.soundOn;
    if (c.splashOpen) win::wSplash().Show();
    if (c.mainOpen) win::wMain().Show();
    wHighScores& w = Open();
    fw::test::SetSoundPlayingPolls("sndBegin", 3);
    fw::test::SetSoundPlayingPolls("sndType", 3);

    fw::test::Push(w.pbContinue);
    fw::test::Push(w.pbContinue);  // a second click while it is on its way: nothing more
    fw::test::Settle();

    EXPECT_EQ(fw::FindOpen<wHighScores>(), nullptr);
    EXPECT_FALSE(mGlobals::bHighScoreIsOpen);
    EXPECT_EQ(fw::test::Recorded().CountSounds("sndBegin"), c.begins);
    EXPECT_EQ(fw::test::Recorded().CountSounds("sndType"), c.types);
    EXPECT_EQ(fw::FindOpen<wSplash>() != nullptr, c.splashOpen || c.showsSplash);
    EXPECT_EQ(fw::FindOpen<wMain>() != nullptr, c.mainOpen);
  }
}

TEST_F(HighScoresTest, CloseRequestDoesWhatContinueDoes) {
  wHighScores& w = Open();
  fw::test::RequestClose(w);
  fw::test::Settle();
  EXPECT_EQ(fw::FindOpen<wHighScores>(), nullptr);
  EXPECT_FALSE(mGlobals::bHighScoreIsOpen);
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
}

}  // namespace
