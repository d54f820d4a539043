// Whole rounds through the windows: start screen -> round -> name -> high scores -> start
// screen, and a high-score window opened during a round that outlives it.
#include <string>

#include "ScoreWindowsFixture.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "game/window/wMain.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wSplash.h"

namespace {

using namespace scoretest;

class MainRoadTest : public ScoreWindowsTest {
 protected:
  // What the start screen's word-list button hands over: the list, then a fresh round.
  static wMain& StartRound(wSplash& splash) {
    mGlobals::sMode = "Numbers";
    splash.Hide();
    wMain& round = win::wMain();
    round.Show();
    splash.Close();
    fw::test::Settle();
    return round;
  }

  // What the game window's "Continue" hands over at the end of a round.
  static wEnterName& FinishRound(wMain& round, std::int32_t score) {
    mGlobals::iScore = score;
    round.Hide();
    wEnterName& entry = win::wEnterName();
    entry.Show();
    round.Close();
    fw::test::Settle();
    return entry;
  }

  static void Enter(wEnterName& entry, const std::string& name) {
    entry.edtName.TypeText(name);
    entry.pContinue.Push();
    fw::test::Settle();
  }
};

TEST_F(MainRoadTest, ARoundEndsInTheTableAndBackOnTheStartScreen) {
  wEnterName& entry = FinishRound(StartRound(win::wSplash()), 420);
  EXPECT_EQ(entry.stScore.Text(), "420 Points");
  EXPECT_EQ(entry.stCat.Text(), "Numbers - Drop 100 - Easy");

  Enter(entry, "Ann");
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).Text(), "Ann, Numbers - Drop 100 - Easy, 420 points");
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));
  fw::test::Advance(500);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(0, 0, 255));

  hs->pbContinue.Push();
  fw::test::Settle();
  ASSERT_EQ(fw::OpenWindows().size(), 1u);
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
  EXPECT_FALSE(mGlobals::bHighScoreIsOpen);

  // The next run reads the same table back.
  const Table played = CurrentTable();
  SetTable(EmptyTable());
  highscores::Read();
  EXPECT_EQ(CurrentTable(), played);
}

TEST_F(MainRoadTest, AHighScoreWindowLeftOpenFromTheRoundLosesNoScore) {
  wMain& round = StartRound(win::wSplash());
  wHighScores& old = win::wHighScores();  // "Show High Scores" during the round
  old.Show();
  wEnterName& entry = FinishRound(round, 300);

  // Neither the start screen nor the round is open, so the old window leads to the start
  // screen, which resets the last score when it opens, while the name entry still waits.
  old.pbContinue.Push();
  fw::test::Settle();
  ASSERT_NE(fw::FindOpen<wSplash>(), nullptr);
  mGlobals::iScore = 0;

  Enter(entry, "Bea");
  EXPECT_EQ(mGlobals::sHSDetail[0], "Bea, Numbers - Drop 100 - Easy");
  EXPECT_EQ(mGlobals::iHSScore[0], 300);

  // Over the open start screen, "Continue" only closes the high-score window.
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));
  hs->pbContinue.Push();
  fw::test::Settle();
  ASSERT_EQ(fw::OpenWindows().size(), 1u);
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
}

}  // namespace
