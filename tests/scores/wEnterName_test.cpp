// The name-entry window: its captions, the insertion rule, the name checks, and the round's
// score surviving a start screen that opens meanwhile.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ScoreWindowsFixture.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"

namespace {

using namespace scoretest;

using EnterNameTest = ScoreWindowsTest;

TEST_F(EnterNameTest, ShowsTheCategoryOnOneOrSeveralLinesAndTheScoreCaption) {
  const struct {
    std::string mode;  // with " - Drop 100 - Easy" the category is 18 characters longer
    std::int32_t score;
    int top, height;
    const char* caption;
  } cases[] = {
      {std::string(22, 'x'), 350, 25, 43, "350 Points"},   // 40 characters: one line
      {std::string(23, 'x'), -12, 5, 68, "-12 Points"},    // 41 characters: wraps
      {"Fruits and Vegetables", 0, 25, 43, "0 Points"},
      {"Words from Nursery Rhymes", 7, 5, 68, "7 Points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    mGlobals::sMode = c.mode;
    wEnterName& w = OpenEnterName(c.score);
    EXPECT_EQ(w.Title(), "Game Over");
    EXPECT_EQ(w.stCat.Text(), c.mode + " - Drop 100 - Easy");
    EXPECT_EQ(w.stCat.Left(), 52);
    EXPECT_EQ(w.stCat.Top(), c.top);
    EXPECT_EQ(w.stCat.Width(), 632);
    EXPECT_EQ(w.stCat.Height(), c.height);
    EXPECT_EQ(w.stScore.Text(), c.caption);
    EXPECT_EQ(w.pContinue.Caption(), "Enter");
    EXPECT_EQ(w.edtName.TextSize(), 24);
    w.Close();
    fw::test::Settle();
  }
}

TEST_F(EnterNameTest, NameFieldTakesAtMostFiftyCharacters) {
  wEnterName& w = OpenEnterName(10);
  fw::test::TypeText(w.edtName, std::string(60, 'n'));
  EXPECT_EQ(w.edtName.Text(), std::string(50, 'n'));
}

TEST_F(EnterNameTest, InsertionRule) {
  const std::string cat = ", Numbers - Drop 100 - Easy";
  Table negatives = FullTable();
  for (std::size_t i = 0; i < 10; ++i) negatives.score[i] = -static_cast<std::int32_t>(10 * (i + 1));

  const struct {
    const char* what;
    Table before;
    std::int32_t score;
    std::optional<std::size_t> slot;  // where the new entry lands; none: the table is unchanged
  } cases[] = {
      {"tie with slot 3 goes above it", FullTable(), 600, 3},
      {"tie with slot 9 stays out", FullTable(), 50, std::nullopt},
      {"above slot 0", FullTable(), 1000, 0},
      {"between slots 8 and 9 replaces slot 9", FullTable(), 75, 9},
      {"first round on an empty table", EmptyTable(), 1, 0},
      {"zero never enters an empty table", EmptyTable(), 0, std::nullopt},
      {"negative never enters an empty table", EmptyTable(), -5, std::nullopt},
      {"negative above a negative slot 9", negatives, -95, 9},
      {"negative tie inside a negative table", negatives, -30, 2},
      {"negative tie with slot 9 stays out", negatives, -100, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    SetTable(c.before);

    Enter(OpenEnterName(c.score), "Zed");

    Table expected = c.before;
    if (c.slot) {
      for (std::size_t j = 9; j > *c.slot; --j) {
        expected.detail[j] = expected.detail[j - 1];
        expected.score[j] = expected.score[j - 1];
      }
      expected.detail[*c.slot] = "Zed" + cat;
      expected.score[*c.slot] = c.score;
    }
    EXPECT_EQ(CurrentTable(), expected);
    // The file is written exactly when an entry went in.
    EXPECT_EQ(std::filesystem::exists(HighScorePath()), c.slot.has_value());
    EXPECT_EQ(mGlobals::sPlayerName, "Zed");
    EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
    EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  }
}

TEST_F(EnterNameTest, NamesWithoutTextBeepAndLineBreaksAndByteOrderMarksAreTakenOut) {
  const struct {
    std::string typed;
    const char* stored;  // nullptr: only a beep, the window stays
  } cases[] = {
      {"", nullptr},
      {"\r\n", nullptr},
      {"\n", nullptr},
      {" ", " "},
      {"Ann\nLee", "AnnLee"},
      {"\rBo\r\nb\n", "Bob"},
      {"\xEF\xBB\xBF", nullptr},  // U+FEFF alone: nothing to see
      {"\xEF\xBB\xBF" "Ann\xEF\xBB\xBF", "Ann"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetWorld();
    mGlobals::bSoundOn = false;  // the alert sounds regardless

    wEnterName& w = OpenEnterName(500);
    w.edtName.SetText(c.typed);  // as pasted: a typed Return would press "Enter" instead
    fw::test::Push(w.pContinue);
    fw::test::Settle();

    if (!c.stored) {
      EXPECT_EQ(fw::test::Recorded().beeps, 1);
      EXPECT_EQ(fw::FindOpen<wEnterName>(), &w);
      EXPECT_EQ(CurrentTable(), EmptyTable());
      EXPECT_EQ(mGlobals::sPlayerName, "");
      EXPECT_FALSE(std::filesystem::exists(HighScorePath()));
      continue;
    }
    EXPECT_EQ(fw::test::Recorded().beeps, 0);
    EXPECT_EQ(mGlobals::sHSDetail[0], std::string(c.stored) + ", Numbers - Drop 100 - Easy");
    // The file keeps its 20 lines and reads back aligned.
    Table expected = EmptyTable();
    expected.detail[0] = mGlobals::sHSDetail[0];
    expected.score[0] = 500;
    EXPECT_EQ(ReadBytes(HighScorePath()), ExpectedFileBytes(expected));
    SetTable(EmptyTable());
    highscores::Read();
    EXPECT_EQ(CurrentTable(), expected);
  }
}

TEST_F(EnterNameTest, KeepsItsRoundsScoreWhenTheStartScreenResetsIt) {
  wEnterName& w = OpenEnterName(420);
  mGlobals::iScore = 0;  // a start screen opened meanwhile
  Enter(w, "Ann");

  EXPECT_EQ(mGlobals::sHSDetail[0], "Ann, Numbers - Drop 100 - Easy");
  EXPECT_EQ(mGlobals::iHSScore[0], 420);
  // The high-score window marks this round's row, not the empty ones with 0.
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));
}

TEST_F(EnterNameTest, ReplacesAnOpenHighScoreWindowWithAFreshOne) {
  win::wHighScores().Show();  // opened during the round, before this result existed
  wEnterName& w = OpenEnterName(300);
  Enter(w, "Ann");

  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).Text(), "Ann, Numbers - Drop 100 - Easy, 300 points");
  EXPECT_TRUE(mGlobals::bHighScoreIsOpen);
}

TEST_F(EnterNameTest, SecondEnterAndCloseRequestsFollowTheSameWay) {
  wEnterName& w = OpenEnterName(300);
  fw::test::RequestClose(w);  // no name yet: beeps and stays
  fw::test::Settle();
  EXPECT_EQ(fw::test::Recorded().beeps, 1);
  ASSERT_EQ(fw::FindOpen<wEnterName>(), &w);

  fw::test::TypeText(w.edtName, "Ann");
  fw::test::RequestClose(w);  // with a name: as "Enter"
  fw::test::Push(w.pContinue);         // a second press before the window has gone
  fw::test::Settle();

  EXPECT_EQ(mGlobals::iHSScore[0], 300);
  EXPECT_EQ(mGlobals::iHSScore[1], 0);  // entered once
  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
}

TEST_F(EnterNameTest, AFolderThatCannotBeWrittenKeepsTheEntryForThisRun) {
  const std::filesystem::path folder = std::filesystem::path(HighScorePath()).parent_path();
  std::filesystem::create_directories(folder.parent_path());
  WriteBytes(folder, "a file where the folder should be");

  Enter(OpenEnterName(250), "Ann");

  EXPECT_EQ(mGlobals::iHSScore[0], 250);
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).Text(), "Ann, Numbers - Drop 100 - Easy, 250 points");
}

}  // namespace
