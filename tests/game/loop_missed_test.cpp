// Missed words and the ends of "10 Hit Bottom" and "Drop 100" inside the game loop.
#include "loop_fixture.h"

#include <vector>

#include "framework/Testing.h"

namespace {

using LoopMissedTest = LoopTest;

TEST_F(LoopMissedTest, WordIsMissedWhenItsBaselinePassesTheBottom) {
  struct Case {
    int y;
    int after;
    bool missed;
  };
  for (const Case c : {Case{629, 636, false}, Case{630, 637, true}, Case{636, 643, true}}) {
    SCOPED_TRACE("y " + std::to_string(c.y));
    Restart();
    wMain& w = OpenHeld();
    w.iSpeed = 7;
    w.iScore = 20;
    PutOnScreen(w, 4, "horse", 100, c.y);
    fw::test::Recorded().recordDraws = true;
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.sWordsInPlayY[4], c.after);
    // Drawn at its last place either way; a missed word is erased there at once.
    const auto& draws = fw::test::Recorded().draws;
    ASSERT_EQ(draws.size(), c.missed ? 3u : 2u);
    EXPECT_EQ(draws[1].y, c.after);
    if (c.missed) {
      EXPECT_EQ(draws[2].y, c.after);
      EXPECT_EQ(draws[2].x, 100);
      EXPECT_EQ(draws[2].color, fw::RGB(255, 255, 255));
    }
    EXPECT_EQ(w.iMissed, c.missed ? 1 : 0);
    EXPECT_EQ(w.sWordsInPlayStatus[4], c.missed ? wMain::kStatusUsed : wMain::kStatusOnscreen);
    EXPECT_EQ(w.efMissed.Text(), c.missed ? "horse\n" : "");
    EXPECT_EQ(w.iScore, c.missed ? -30 : 20);  // no floor
    if (c.missed) {
      EXPECT_EQ(w.stScore.Text(), "Score -30");
    }
    EXPECT_EQ(w.stWordsMissed.Text(), c.missed ? "Missed 1" : "Missed 0");
    EXPECT_EQ(w.stWordsMissed.TextColor(), c.missed ? fw::RGB(255, 0, 0) : fw::RGB(0, 0, 0));
    EXPECT_EQ(Plays("sndMissed"), c.missed ? 1 : 0);

    if (!c.missed) {  // the next tick takes it over the edge
      w.tmrMainGameLoopInfiniteDrop_Action();
      EXPECT_EQ(w.iMissed, 1);
      EXPECT_EQ(w.sWordsInPlayY[4], 643);
    }
  }
}

TEST_F(LoopMissedTest, MissedListStopsAtTwoHundredWithAnEllipsis) {
  for (int before : {199, 200, 201}) {
    SCOPED_TRACE(before);
    Restart();
    wMain& w = OpenHeld();
    w.iMissed = before;
    PutOnScreen(w, 0, "cat", 100, 636);
    w.tmrMainGameLoopCountdown_Action();
    EXPECT_EQ(w.efMissed.Text(), before == 199 ? "cat\n" : before == 200 ? "...\n" : "");
    EXPECT_EQ(w.stWordsMissed.Text(), "Missed " + std::to_string(before + 1));
    EXPECT_EQ(w.iScore, -30);
    EXPECT_EQ(Plays("sndMissed"), 1);
  }
}

// Words that end with their baseline just under the edge still reach into the field with their
// tallest letters; once missed, nothing of them may stay there.
TEST_F(LoopMissedTest, RoundOfOnlyMissedWordsLeavesThePlayFieldWhite) {
  wMain& w = OpenHeld();
  w.iSpeed = 7;
  const char* words[] = {"Thimble", "\u00c5ngstr\u00f6m", "{Quilt}", "|lkjhT|", "\u00c9l\u00e8ve"};
  for (int i = 0; i < 5; ++i) PutOnScreen(w, i * 20, words[i], 20 + i * 140, 602 + i);  // end at 637 to 641
  for (int tick = 0; tick < 6 && w.iMissed < 5; ++tick) w.tmrMainGameLoopInfiniteDrop_Action();
  ASSERT_EQ(w.iMissed, 5);

  const int left = w.Canvas1.Left(), top = w.Canvas1.Top();
  const int width = w.Canvas1.Width(), height = w.Canvas1.Height();
  const std::vector<fw::Color> field = fw::test::WindowPixels(w, left, top, width, height);
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != fw::RGB(255, 255, 255)) {
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      FAIL() << "a mark at play-field pixel " << x << ", " << y;
    }
  }
}

TEST_F(LoopMissedTest, TwoWordsCrossingInOneTickAreBothMissedInSlotOrder) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 8, "yak", 100, 636);
  PutOnScreen(w, 2, "gnu", 300, 635);
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.iMissed, 2);
  EXPECT_EQ(w.efMissed.Text(), "gnu\nyak\n");
  EXPECT_EQ(Plays("sndMissed"), 2);
}

TEST_F(LoopMissedTest, TenHitBottomEndsAtExactlyTenAndLeavesLaterSlotsAlone) {
  mGlobals::sGamePlayStyle = "10 Hit Bottom";
  Restart();
  wMain& w = OpenHeld();
  w.tmrMainGameLoop10HitBottom.SetMode(fw::Timer::ModeMultiple);
  w.iMissed = 8;
  w.efMissed.SetText("a\nb\nc\nd\ne\nf\ng\nh\n");
  w.iSpeed = 7;
  PutOnScreen(w, 10, "ant", 100, 633);
  PutOnScreen(w, 20, "bee", 200, 633);  // the tenth miss
  PutOnScreen(w, 30, "cow", 300, 633);  // would be the eleventh
  PutOnScreen(w, 40, "dog", 400, 200);  // typed, but after the end
  w.EditField1.SetText("dog");
  fw::test::Recorded().recordDraws = true;

  w.tmrMainGameLoop10HitBottom_Action();

  EXPECT_EQ(w.iMissed, 10);
  EXPECT_EQ(w.iTyped, 0);
  EXPECT_EQ(w.iScore, -60);
  EXPECT_EQ(w.sWordsInPlayStatus[30], wMain::kStatusOnscreen);
  EXPECT_EQ(w.sWordsInPlayY[30], 633);
  EXPECT_EQ(w.sWordsInPlayY[40], 200);
  EXPECT_EQ(fw::test::Recorded().draws.size(), 6u);  // only slots 10 and 20, each missed
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
  EXPECT_EQ(w.tmrMainGameLoop10HitBottom.Mode(), fw::Timer::ModeOff);
  EXPECT_TRUE(w.EditField1.ReadOnly());
  EXPECT_TRUE(w.cvPlayAgain.Visible());
  EXPECT_TRUE(w.cvPlayAgain.Enabled());
  EXPECT_TRUE(w.stPlayAgain.Visible());
  EXPECT_EQ(w.stWordsMissed.TextColor(), fw::RGB(255, 0, 0));  // no tick follows to reset it
  EXPECT_EQ(Plays("sndGameOver"), 1);
  EXPECT_EQ(Plays("sndSuccess"), 0);
}

TEST_F(LoopMissedTest, TenHitBottomGoesOnAfterTheNinthMiss) {
  wMain& w = OpenHeld();
  w.tmrMainGameLoop10HitBottom.SetMode(fw::Timer::ModeMultiple);
  w.iMissed = 8;
  PutOnScreen(w, 10, "ant", 100, 636);
  PutOnScreen(w, 20, "bee", 200, 300);
  w.tmrMainGameLoop10HitBottom_Action();
  EXPECT_EQ(w.iMissed, 9);
  EXPECT_FALSE(w.bGameOver);
  EXPECT_EQ(w.tmrMainGameLoop10HitBottom.Mode(), fw::Timer::ModeMultiple);
  EXPECT_EQ(w.sWordsInPlayY[20], 300 + w.iSpeed);
}

// "Drop 100" ends on the tick after its last word was typed or missed, with the fanfare when
// nothing was missed and the score is above 0.
TEST_F(LoopMissedTest, DropHundredEndsOnTheTickAfterTheLastWord) {
  struct Case {
    bool lastTyped;
    bool earlierMiss;
    int score;
    const char* sound;
  };
  const Case cases[] = {{true, false, 500, "sndSuccess"},
                        {false, false, 500, "sndGameOver"},
                        {true, true, 500, "sndGameOver"},
                        {true, false, -200, "sndGameOver"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lastTyped ? "typed" : "missed") + (c.earlierMiss ? ", earlier miss" : "") +
                 ", score " + std::to_string(c.score));
    mGlobals::sGamePlayStyle = "Drop 100";
    Restart();
    wMain& w = OpenHeld();
    w.tmrMainGameLoopDrop100.SetMode(fw::Timer::ModeMultiple);
    for (int i = 0; i < wMain::kSlots; ++i) {
      w.sWordsInPlayWord[i] = "w" + std::to_string(i);
      w.sWordsInPlayStatus[i] = wMain::kStatusUsed;
    }
    if (c.earlierMiss) w.efMissed.SetText("w3\n");
    w.iScore = c.score;
    PutOnScreen(w, 99, "ox", 100, c.lastTyped ? 300 : 636);
    if (c.lastTyped) w.EditField1.SetText("ox");
    w.stHud3.SetText("q");

    w.tmrMainGameLoopDrop100_Action();  // the last word goes
    EXPECT_EQ(CountStatus(w, wMain::kStatusUsed), 100);
    EXPECT_FALSE(w.bGameOver);
    EXPECT_EQ(w.tmrMainGameLoopDrop100.Mode(), fw::Timer::ModeMultiple);

    w.stHud1.SetText("k");
    w.tmrMainGameLoopDrop100_Action();  // finds all 100 used: Game Over
    EXPECT_TRUE(w.bGameOver);
    EXPECT_EQ(w.stSpecialAlert.Text(), "Game Over");
    EXPECT_EQ(w.tmrMainGameLoopDrop100.Mode(), fw::Timer::ModeOff);
    EXPECT_TRUE(w.cvPlayAgain.Visible());
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_EQ(Plays("sndSuccess") + Plays("sndGameOver"), 1);
    for (fw::StaticText* hud : {&w.stHud1, &w.stHud2, &w.stHud3, &w.stHud4, &w.stHud5}) EXPECT_EQ(hud->Text(), "");
    // The final tick reset the flashes before the end: no label stays red.
    for (fw::StaticText* label : {&w.stHud1, &w.stWordList, &w.stWordsTyped, &w.stWordsMissed})
      EXPECT_EQ(label->TextColor(), fw::RGB(0, 0, 0));
  }
}

TEST_F(LoopMissedTest, NoEndSoundWithSoundOff) {
  mGlobals::bSoundOn = false;
  mGlobals::sGamePlayStyle = "Drop 100";
  Restart();
  wMain& w = OpenHeld();
  for (int i = 0; i < wMain::kSlots; ++i) w.sWordsInPlayStatus[i] = wMain::kStatusUsed;
  PutOnScreen(w, 0, "ox", 100, 636);
  w.tmrMainGameLoopDrop100_Action();
  w.tmrMainGameLoopDrop100_Action();
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.iMissed, 1);
  EXPECT_TRUE(fw::test::Recorded().sounds.empty());
}

// Without any sound file every sound is a silent stand-in: each tick still completes, so a
// word is credited once, a miss counted once and the round ends once.
TEST_F(LoopMissedTest, MissingSoundsNeverStopATickHalfWay) {
  mGlobals::bSpeakingLevel = false;  // the typed word is answered by a sound
  mGlobals::sGamePlayStyle = "10 Hit Bottom";
  Restart();
  UseSoundFiles(false);
  wMain& w = OpenHeld();
  w.tmrMainGameLoop10HitBottom.SetMode(fw::Timer::ModeMultiple);
  w.iMissed = 9;
  w.sWordsInPlayWord[50] = "elk";
  w.iLower = w.iUpper = 5;
  fw::test::ScriptRandom(*w.rRandom, {5, 50});  // spawn: sndWordFall
  PutOnScreen(w, 10, "cat", 100, 300);  // typed: sndTypedNoSpeak
  PutOnScreen(w, 20, "dog", 200, 636);  // missed: sndMissed, then the end sound
  w.EditField1.SetText("cat");
  w.tmrMainGameLoop10HitBottom_Action();

  EXPECT_EQ(w.sWordsInPlayStatus[50], wMain::kStatusOnscreen);
  EXPECT_EQ(w.iTyped, 1);
  EXPECT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusUsed);
  EXPECT_EQ(w.EditField1.Text(), "");
  EXPECT_EQ(w.iScore, 50 + 30 - 30);
  EXPECT_EQ(w.iMissed, 10);
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(w.tmrMainGameLoop10HitBottom.Mode(), fw::Timer::ModeOff);

  fw::test::Advance(3000);  // no further tick: nothing changes
  EXPECT_EQ(w.iTyped, 1);
  EXPECT_EQ(w.iMissed, 10);
}

// A tick that runs while its window is closing works on that window: it never makes the
// accessor open a fresh game window to read a score from.
TEST_F(LoopMissedTest, TickUsesItsOwnWindowNeverAFreshOne) {
  mGlobals::sGamePlayStyle = "Drop 100";
  Restart();
  wMain& w = OpenHeld();
  for (int i = 0; i < wMain::kSlots; ++i) w.sWordsInPlayStatus[i] = wMain::kStatusUsed;
  w.iScore = 6000;  // a clean round above the ladder's first step
  w.Close();
  ASSERT_EQ(fw::FindOpen<wMain>(), nullptr);
  w.tmrMainGameLoopDrop100_Action();
  EXPECT_EQ(fw::FindOpen<wMain>(), nullptr);
  EXPECT_TRUE(w.bGameOver);
  EXPECT_EQ(Plays("sndSuccess"), 1);
  EXPECT_EQ(w.iSpeed, 5);  // "Easy" first step: the ladder read this window's score
  EXPECT_EQ(w.iUpper, 12);
  fw::test::Settle();
}

}  // namespace
