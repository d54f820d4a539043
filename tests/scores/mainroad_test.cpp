// Whole rounds through the real windows, as a player goes: start screen -> round played on
// the manual clock -> "Continue" -> name -> high scores -> start screen; "Show High Scores"
// from the start screen and during a round; and a high-score window opened during a round
// that outlives it.
#include <string>

#include "ScoreWindowsFixture.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "game/window/wMain.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wSplash.h"
#include "support/RoundSetup.h"

namespace {

using namespace scoretest;

class MainRoadTest : public ScoreWindowsTest {
 protected:
  // The start screen's "Numbers" button, clicked: the start screen gives way to a round.
  static wMain& StartRound(wSplash& splash) {
    fw::test::Push(splash.BevelButton3);
    fw::test::Settle();
    wMain* round = fw::FindOpen<wMain>();
    EXPECT_EQ(fw::FindOpen<wSplash>(), nullptr);
    EXPECT_NE(round, nullptr);
    return *round;
  }

  // A quick player: every tick, the first falling word is typed into the hidden field. Runs
  // until the round ends by its own rule ("Drop 100": the hundredth word is gone), or until
  // that many words are typed.
  static void Play(wMain& round, int untilTyped = wMain::kSlots + 1) {
    for (long long t = 0; t < 30 * 60 * 1000; t += 150) {
      if (round.bGameOver || round.iTyped >= untilTyped) return;
      roundsetup::TypeFirstFallingWord(round);
      fw::test::Advance(150);
    }
  }

  // "Show High Scores" from the File menu of the window in front; its "Continue" closes it.
  static void LookAtTheHighScoresAndGoBack() {
    ASSERT_TRUE(fw::test::ChooseMenuItem("FileShowHighScores"));
    wHighScores* hs = fw::FindOpen<wHighScores>();
    ASSERT_NE(hs, nullptr);
    EXPECT_TRUE(mGlobals::bHighScoreIsOpen);
    fw::test::Push(hs->pbContinue);
    fw::test::Settle();
    EXPECT_EQ(fw::FindOpen<wHighScores>(), nullptr);
  }

  // The round's green "Continue" ball, clicked: the round gives way to the name entry.
  static wEnterName& Continue(wMain& round) {
    EXPECT_TRUE(round.cvPlayAgain.Visible());
    fw::test::Click(round.cvPlayAgain);
    fw::test::Settle();
    EXPECT_EQ(fw::FindOpen<wMain>(), nullptr);
    wEnterName* entry = fw::FindOpen<wEnterName>();
    EXPECT_NE(entry, nullptr);
    return *entry;
  }
};

TEST_F(MainRoadTest, ARoundFromTheStartScreenEndsInTheTableAndBackOnTheStartScreen) {
  wSplash& splash = win::wSplash();
  fw::test::Push(splash.rdHard);
  LookAtTheHighScoresAndGoBack();
  ASSERT_EQ(fw::FindOpen<wSplash>(), &splash);

  wMain& round = StartRound(splash);
  fw::test::Advance(2000);  // the start pause
  EXPECT_EQ(round.stWordList.Text(), "Numbers");

  // Halfway through, the table is looked at while the round goes on behind it.
  Play(round, 10);
  ASSERT_EQ(round.iTyped, 10);
  LookAtTheHighScoresAndGoBack();
  ASSERT_EQ(fw::FindOpen<wMain>(), &round);
  EXPECT_FALSE(round.bGameOver);

  Play(round);
  ASSERT_TRUE(round.bGameOver);
  EXPECT_EQ(round.stSpecialAlert.Text(), "Game Over");
  EXPECT_EQ(round.iTyped + round.iMissed, 100);
  EXPECT_EQ(round.stWordsTyped.Text(), "Typed " + std::to_string(round.iTyped));
  EXPECT_EQ(round.stScore.Text(), "Score " + std::to_string(round.iScore));
  const std::int32_t score = round.iScore;
  ASSERT_GT(score, 0);

  wEnterName& entry = Continue(round);
  EXPECT_EQ(entry.stScore.Text(), std::to_string(score) + " Points");
  EXPECT_EQ(entry.stCat.Text(), "Numbers - Drop 100 - Hard");

  Enter(entry, "Ann");
  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  const std::string row = "Ann, Numbers - Drop 100 - Hard, " + std::to_string(score) + " points";
  EXPECT_EQ(hs->Row(0).Text(), row);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));
  fw::test::Advance(500);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(0, 0, 255));
  fw::test::Advance(500);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));

  fw::test::Push(hs->pbContinue);
  fw::test::Settle();
  ASSERT_EQ(fw::OpenWindows().size(), 1u);
  EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
  EXPECT_FALSE(mGlobals::bHighScoreIsOpen);
  EXPECT_EQ(mGlobals::iScore, 0);  // the new start screen starts afresh

  // The next run reads the same table back.
  const Table played = CurrentTable();
  SetTable(EmptyTable());
  highscores::Read();
  EXPECT_EQ(CurrentTable(), played);
  EXPECT_EQ(mGlobals::sHSDetail[0], "Ann, Numbers - Drop 100 - Hard");
}

TEST_F(MainRoadTest, AHighScoreWindowLeftOpenFromTheRoundLosesNoScore) {
  wMain& round = StartRound(win::wSplash());
  fw::test::Advance(2000);
  ASSERT_TRUE(fw::test::ChooseMenuItem("FileShowHighScores"));
  wHighScores* old = fw::FindOpen<wHighScores>();
  ASSERT_NE(old, nullptr);
  Play(round);  // behind the high-score window
  ASSERT_TRUE(round.bGameOver);
  const std::int32_t score = round.iScore;
  ASSERT_GT(score, 0);
  wEnterName& entry = Continue(round);

  // Neither the start screen nor the round is open, yet the round's name entry still waits:
  // the old window leads back to it, not to a start screen from which another round could
  // start and get this name entry back in place of its own.
  fw::test::Push(old->pbContinue);
  fw::test::Settle();
  EXPECT_EQ(fw::FindOpen<wHighScores>(), nullptr);
  ASSERT_EQ(fw::FindOpen<wSplash>(), nullptr);
  ASSERT_EQ(fw::FindOpen<wEnterName>(), &entry);
  EXPECT_EQ(fw::ActiveWindow(), &entry);
  EXPECT_EQ(entry.stScore.Text(), std::to_string(score) + " Points");

  Enter(entry, "Bea");
  EXPECT_EQ(mGlobals::sHSDetail[0], "Bea, Numbers - Drop 100 - Easy");
  EXPECT_EQ(mGlobals::iHSScore[0], score);

  // The main road goes on as usual: high scores, then the start screen.
  wHighScores* hs = fw::FindOpen<wHighScores>();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->Row(0).TextColor(), fw::RGB(255, 0, 0));
  fw::test::Push(hs->pbContinue);
  fw::test::Settle();
  ASSERT_EQ(fw::OpenWindows().size(), 1u);
  wSplash* splash = fw::FindOpen<wSplash>();
  ASSERT_NE(splash, nullptr);

  // The next round gets a name entry of its own, with its own score.
  fw::test::Push(splash->rdInfiniteDrop);
  wMain& next = StartRound(*splash);
  fw::test::Advance(2000);
  Play(next, 3);
  ASSERT_EQ(next.iTyped, 3);
  fw::test::Click(next.cvEndGame);
  ASSERT_TRUE(next.bGameOver);
  const std::int32_t nextScore = next.iScore;
  ASSERT_GT(nextScore, 0);
  ASSERT_NE(nextScore, score);
  wEnterName& nextEntry = Continue(next);
  EXPECT_EQ(nextEntry.stScore.Text(), std::to_string(nextScore) + " Points");
  EXPECT_EQ(nextEntry.stCat.Text(), "Numbers - Infinite Drop - Easy");
  Enter(nextEntry, "Cy");
  EXPECT_EQ(mGlobals::sHSDetail[1], "Cy, Numbers - Infinite Drop - Easy");
  EXPECT_EQ(mGlobals::iHSScore[1], nextScore);
}

}  // namespace
