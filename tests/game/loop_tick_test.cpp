// The frame of a tick: typing-field guard, ticker drain, label reset, re-entry, the four
// handlers.
#include "loop_fixture.h"

namespace {

using LoopTickTest = LoopTest;

TEST_F(LoopTickTest, TypingFieldKeepsHundredCharactersAndDropsLonger) {
  struct Case {
    int length;
    bool credited;
  };
  for (const Case c : {Case{100, true}, Case{101, false}}) {
    SCOPED_TRACE(c.length);
    Restart();
    wMain& w = OpenHeld();
    PutOnScreen(w, 0, "cat", 100, 50);
    std::string typed = "cat" + std::string(c.length - 3, 'x');
    w.EditField1.SetText(typed);
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.iTyped, c.credited ? 1 : 0);
    EXPECT_EQ(w.EditField1.Text(), "");
    EXPECT_TRUE(w.EditField1.HasFocus());
  }
}

TEST_F(LoopTickTest, FocusComesBackToTheTypingFieldEveryTick) {
  wMain& w = OpenHeld();
  w.efTyped.SetFocus();
  w.EditField1.SetText("ab");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_TRUE(w.EditField1.HasFocus());
  EXPECT_EQ(w.EditField1.Text(), "ab");
}

TEST_F(LoopTickTest, TickerDrainsOneLabelPerTick) {
  wMain& w = OpenHeld();
  fw::StaticText* hud[] = {&w.stHud1, &w.stHud2, &w.stHud3, &w.stHud4, &w.stHud5};
  const char* start[] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 5; ++i) hud[i]->SetText(start[i]);
  const fw::Color grey3 = w.stHud3.TextColor();

  w.tmrMainGameLoopInfiniteDrop_Action();
  const char* once[] = {"", "a", "b", "c", "d"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hud[i]->Text(), once[i]) << "stHud" << i + 1;

  for (int t = 0; t < 4; ++t) w.tmrMainGameLoopInfiniteDrop_Action();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hud[i]->Text(), "") << "stHud" << i + 1;
  EXPECT_EQ(w.stHud3.TextColor(), grey3);
}

TEST_F(LoopTickTest, FlashedLabelsTurnBlackOnTheNextTick) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 0, "cat", 100, 50);
  w.EditField1.SetText("cat");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.stHud1.TextColor(), fw::RGB(255, 0, 0));
  EXPECT_EQ(w.stWordList.TextColor(), fw::RGB(255, 0, 0));
  EXPECT_EQ(w.stWordsTyped.TextColor(), fw::RGB(255, 0, 0));
  EXPECT_EQ(w.stScore.TextColor(), fw::RGB(255, 255, 255));
  w.stWordsMissed.SetTextColor(fw::RGB(255, 0, 0));

  w.tmrMainGameLoopInfiniteDrop_Action();
  for (fw::StaticText* label : {&w.stHud1, &w.stWordList, &w.stScore, &w.stWordsTyped, &w.stWordsMissed})
    EXPECT_EQ(label->TextColor(), fw::RGB(0, 0, 0)) << label->Name();
}

// The countdowns run the very same tick as "Infinite Drop"; "10 Hit Bottom" too while fewer
// than ten words are missed.
TEST_F(LoopTickTest, HandlersAgreeOnTheSameTable) {
  struct Outcome {
    int typed, missed, score, y1;
    std::string missedList;
  };
  auto run = [&](void (wMain::*handler)()) {
    Restart();
    wMain& w = OpenHeld();
    PutOnScreen(w, 0, "cat", 100, 50);
    PutOnScreen(w, 1, "horse", 300, 200);
    PutOnScreen(w, 2, "ox", 500, 633);
    w.EditField1.SetText("zzcatzz");
    (w.*handler)();
    return Outcome{w.iTyped, w.iMissed, w.iScore, w.sWordsInPlayY[1], w.efMissed.Text()};
  };
  const Outcome infinite = run(&wMain::tmrMainGameLoopInfiniteDrop_Action);
  EXPECT_EQ(infinite.typed, 1);
  EXPECT_EQ(infinite.missed, 1);
  EXPECT_EQ(infinite.score, 100 + 30 - 20);
  EXPECT_EQ(infinite.y1, 205);
  for (auto handler : {&wMain::tmrMainGameLoopCountdown_Action, &wMain::tmrMainGameLoop10HitBottom_Action,
                       &wMain::tmrMainGameLoopDrop100_Action}) {
    const Outcome o = run(handler);
    EXPECT_EQ(o.typed, infinite.typed);
    EXPECT_EQ(o.missed, infinite.missed);
    EXPECT_EQ(o.score, infinite.score);
    EXPECT_EQ(o.y1, infinite.y1);
    EXPECT_EQ(o.missedList, infinite.missedList);
  }
}

// Even if something inside a tick set off another tick (the framework's yields never do),
// the inner one does nothing: no word moves twice, none is credited twice.
TEST_F(LoopTickTest, TickNeverRunsInsideATick) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 3, "cat", 100, 100);
  PutOnScreen(w, 4, "dog", 300, 100);
  w.sWordsInPlayWord[10] = "emu";  // waiting: the spawn step measures it mid-tick
  w.sWordsInPlayX[10] = 600;
  w.iLower = w.iUpper = 5;
  fw::test::ScriptRandom(*w.rRandom, {5, 10});
  int nested = 0;
  fw::test::SetTextWidth([&](const std::string&, int, const std::string& text) {
    ++nested;
    w.tmrMainGameLoopInfiniteDrop_Action();
    return 10.0 * fw::Len(text);
  });
  w.EditField1.SetText("cat");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_GE(nested, 1);
  EXPECT_EQ(w.iTyped, 1);
  EXPECT_EQ(w.iScore, 80 + 30);
  EXPECT_EQ(w.sWordsInPlayY[4], 105);
  EXPECT_EQ(w.sWordsInPlayY[10], 5);
}

TEST_F(LoopTickTest, DifficultyLadderRunsEveryTickBeforeTheFall) {
  mGlobals::sDifficulty = "Hard";
  wMain& w = OpenHeld();
  PutOnScreen(w, 0, "cat", 100, 100);
  w.iScore = 7500;  // "Hard" above 5000: speed 11
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.iSpeed, 11);
  EXPECT_EQ(w.sWordsInPlayY[0], 111);
}

// The spawn draw uses the bounds the ladder has just set in the same tick. Bounds of 1 to 1
// never give the 5 a word needs; before each tick they are put back, so only that tick's
// ladder ("Hard" above 10000: 3 to 6) can let a word come on.
TEST_F(LoopTickTest, LadderBoundsTheSameTicksSpawnDraw) {
  mGlobals::sDifficulty = "Hard";
  wMain& w = OpenHeld();
  for (int i = 0; i < wMain::kSlots; ++i) w.sWordsInPlayWord[i] = "w" + std::to_string(i);
  w.iScore = 10001;
  int ticks = 0;
  while (CountStatus(w, wMain::kStatusOnscreen) == 0 && ticks < 50) {
    NoSpawn(w);
    w.tmrMainGameLoopInfiniteDrop_Action();
    ++ticks;
  }
  EXPECT_EQ(CountStatus(w, wMain::kStatusOnscreen), 1) << "after " << ticks << " ticks";
  EXPECT_EQ(w.iLower, 3);
  EXPECT_EQ(w.iUpper, 6);
}

}  // namespace
