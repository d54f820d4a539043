// Word supply, on-screen cap, spawning and placement, drawing and falling.
#include "loop_fixture.h"

namespace {

using LoopSpawnTest = LoopTest;

constexpr fw::Color kWhite = fw::RGB(255, 255, 255);
constexpr fw::Color kBlack = fw::RGB(0, 0, 0);

TEST_F(LoopSpawnTest, CapAndDrawDecideWhetherAWordAppears) {
  struct Case {
    const char* difficulty;
    int onScreen;
    int draw;
    bool spawns;
  };
  const Case cases[] = {
      {"Easy", 0, 5, true},    {"Easy", 2, 5, true},     {"Easy", 3, 5, false},
      {"easy", 2, 5, true},    {"EASY", 3, 5, false},    {"Medium", 5, 5, true},
      {"Medium", 6, 5, false}, {"Hard", 40, 5, true},    {"Easy", 0, 4, false},
      {"Hard", 0, 6, false},   {"", 0, 5, false},        {"Expert", 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.difficulty) + " with " + std::to_string(c.onScreen) + " falling, draw " +
                 std::to_string(c.draw));
    mGlobals::sDifficulty = c.difficulty;
    Restart();
    wMain& w = OpenHeld();
    w.iSpeed = 5;
    for (int i = 0; i < c.onScreen; ++i) PutOnScreen(w, 50 + i, "w", 10, 100);
    w.sWordsInPlayWord[10] = "emu";
    w.sWordsInPlayX[10] = 600;
    fw::test::ScriptRandom(*w.rRandom, {c.draw, 10});
    fw::test::Recorded().recordDraws = true;

    w.tmrMainGameLoopInfiniteDrop_Action();

    const int spawned = c.spawns ? 1 : 0;
    EXPECT_EQ(w.sWordsInPlayStatus[10], c.spawns ? wMain::kStatusOnscreen : wMain::kStatusUnused);
    EXPECT_EQ(Plays("sndWordFall"), spawned);
    EXPECT_EQ(static_cast<int>(fw::test::Recorded().draws.size()), 2 * (c.onScreen + spawned));
  }
}

// One number is drawn on every tick that reaches the spawn step, allowed or not, and none
// while "Drop 100" has no word left to place.
TEST_F(LoopSpawnTest, SpawnDrawIsTakenOncePerTick) {
  wMain& w = OpenHeld();
  for (int i = 0; i < 3; ++i) PutOnScreen(w, 50 + i, "w", 10, 100);
  w.sWordsInPlayWord[10] = "emu";
  fw::test::ScriptRandom(*w.rRandom, {5, 5, 10});
  w.tmrMainGameLoopInfiniteDrop_Action();  // three falling on "Easy": not allowed
  EXPECT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusUnused);
  EXPECT_EQ(w.iWordsInPlayPreviousXPos, 375);
  EXPECT_EQ(Plays("sndWordFall"), 0);
  w.sWordsInPlayStatus[52] = wMain::kStatusUsed;
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusOnscreen);

  Restart();
  wMain& d = OpenHeld();
  for (int i = 0; i < wMain::kSlots; ++i) d.sWordsInPlayStatus[i] = wMain::kStatusUsed;
  PutOnScreen(d, 50, "w", 10, 100);
  d.sWordsInPlayWord[10] = "emu";
  fw::test::ScriptRandom(*d.rRandom, {5, 10});
  d.tmrMainGameLoopDrop100_Action();  // nothing waiting: no draw
  EXPECT_FALSE(d.bNotAllUsed);
  d.sWordsInPlayStatus[10] = wMain::kStatusUnused;
  d.iLower = d.iUpper = 1;
  d.tmrMainGameLoopDrop100_Action();  // the script is still whole: 5, then slot 10
  EXPECT_TRUE(d.bNotAllUsed);
  EXPECT_EQ(d.sWordsInPlayStatus[10], wMain::kStatusOnscreen);
}

TEST_F(LoopSpawnTest, PlacementKeepsWordsInsideThePlayFieldAndApart) {
  struct Case {
    int x;
    double width;
    int previousX;
    int placed;
  };
  const Case cases[] = {
      {700, 40, 375, 700},  // ends exactly at the right limit: stays
      {701, 40, 375, 661},  // one pixel beyond: moves left by its width
      {701, 40.5, 375, 660},
      {425, 50, 375, 525},  // overlaps at the edge: moves right
      {426, 50, 375, 426},
      {320, 50, 375, 320},  // ends with its margin exactly where the previous word starts
      {321, 50, 375, 421},  // one pixel more: the margin overlaps
      {650, 60, 600, 450},  // moving right would cross the limit: 200 to the left
      {595, 50, 600, 695},  // moved right, it ends exactly at the right limit
      {596, 50, 600, 396},
      {595, 50.5, 600, 395},
      // Too wide to move right: 200, then 100, then 50 to the left, never off the field.
      {201, 500, 100, 1},   {200, 500, 100, 100}, {101, 600, 100, 1},
      {100, 600, 100, 50},  {51, 620, 100, 1},    {50, 620, 100, 50},
      {300, 500, 600, 1},   // wider than the room left of it: starts at the left edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + ", width " + std::to_string(c.width) + ", previous " +
                 std::to_string(c.previousX));
    Restart();
    fw::test::SetTextWidth([&](const std::string& font, int size, const std::string& text) {
      EXPECT_EQ(font, "Arial");
      EXPECT_EQ(size, 18);
      return text == "gnu" ? c.width : 10.0;
    });
    wMain& w = OpenHeld();
    w.sWordsInPlayWord[10] = "gnu";
    w.sWordsInPlayX[10] = c.x;
    w.iWordsInPlayPreviousXPos = c.previousX;
    fw::test::ScriptRandom(*w.rRandom, {5, 10});
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusOnscreen);
    EXPECT_EQ(w.sWordsInPlayX[10], c.placed);
    EXPECT_EQ(w.iWordsInPlayPreviousXPos, c.placed);
  }
}

TEST_F(LoopSpawnTest, BusySlotFallsBackToTheNextFreeOneWithinOnePass) {
  {
    wMain& w = OpenHeld();
    PutOnScreen(w, 98, "ant", 100, 300);
    PutOnScreen(w, 99, "bee", 200, 300);
    w.sWordsInPlayWord[0] = "cow";
    fw::test::ScriptRandom(*w.rRandom, {5, 98});
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.sWordsInPlayStatus[0], wMain::kStatusOnscreen);
  }
  {
    // Every slot falling ("Hard" has no cap): no free slot, nothing placed, nothing heard.
    mGlobals::sDifficulty = "Hard";
    Restart();
    wMain& w = OpenHeld();
    for (int i = 0; i < wMain::kSlots; ++i) PutOnScreen(w, i, "w" + std::to_string(i), 300, 100);
    fw::test::ScriptRandom(*w.rRandom, {5, 42});
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(CountStatus(w, wMain::kStatusOnscreen), 100);
    EXPECT_EQ(w.iWordsInPlayPreviousXPos, 375);
    EXPECT_EQ(w.sWordsInPlayX[42], 300);
    EXPECT_EQ(Plays("sndWordFall"), 0);
    EXPECT_EQ(w.sWordsInPlayY[42], 110);  // and the tick went on
  }
}

TEST_F(LoopSpawnTest, EachWordIsErasedInWhiteThenDrawnLowerInBlack) {
  wMain& w = OpenHeld();
  w.iSpeed = 7;
  PutOnScreen(w, 4, "lion", 120, 200);
  PutOnScreen(w, 2, "yak", 40, 0);
  fw::test::Recorded().recordDraws = true;
  w.tmrMainGameLoopInfiniteDrop_Action();
  const auto& d = fw::test::Recorded().draws;
  ASSERT_EQ(d.size(), 4u);
  struct Expect {
    const char* text;
    int x, y;
    fw::Color color;
  };
  const Expect expect[] = {{"yak", 40, 0, kWhite}, {"yak", 40, 7, kBlack}, {"lion", 120, 200, kWhite},
                           {"lion", 120, 207, kBlack}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d[i].text, expect[i].text);
    EXPECT_EQ(d[i].x, expect[i].x);
    EXPECT_EQ(d[i].y, expect[i].y);
    EXPECT_EQ(d[i].color, expect[i].color);
    EXPECT_EQ(d[i].font, "Arial");
    EXPECT_EQ(d[i].size, 18);
  }
}

TEST_F(LoopSpawnTest, TheWhiteCopyLeavesNoTrace) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 0, "WWWW", 100, 100);
  w.tmrMainGameLoopInfiniteDrop_Action();  // drawn at 105
  fw::Graphics& g = w.Canvas1.GetGraphics();
  auto darkPixels = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 95; x < 200; ++x) n += g.Pixel(x, y) != kWhite;
    return n;
  };
  EXPECT_GT(darkPixels(80, 110), 0);
  w.EditField1.SetText("wwww");
  w.tmrMainGameLoopInfiniteDrop_Action();  // typed: erased, not drawn again
  EXPECT_EQ(darkPixels(80, 120), 0);
}

TEST_F(LoopSpawnTest, RecyclingGivesFinishedWordsBackWithTheirWordAndX) {
  mGlobals::sDifficulty = "Medium";
  Restart();
  wMain& w = OpenHeld();
  AllUsed(w);
  w.sWordsInPlayWord[0] = "cat";
  w.sWordsInPlayX[0] = 123;
  w.sWordsInPlayX[1] = 456;
  PutOnScreen(w, 99, "dog", 600, 100);
  w.iLower = w.iUpper = 5;
  fw::test::ScriptRandom(*w.rRandom, {5, 0});  // the recycled "cat" appears again in the same tick
  w.tmrMainGameLoopInfiniteDrop_Action();

  EXPECT_TRUE(w.bNotAllUsed);
  EXPECT_EQ(w.sWordsInPlayStatus[0], wMain::kStatusOnscreen);
  EXPECT_EQ(w.sWordsInPlayWord[0], "cat");
  EXPECT_EQ(w.sWordsInPlayX[0], 123);
  EXPECT_EQ(w.sWordsInPlayY[0], w.iSpeed);
  EXPECT_EQ(w.sWordsInPlayStatus[1], wMain::kStatusUnused);
  EXPECT_EQ(w.sWordsInPlayWord[1], "w1");
  EXPECT_EQ(w.sWordsInPlayX[1], 456);
  EXPECT_EQ(w.sWordsInPlayY[1], 0);
  EXPECT_EQ(w.sWordsInPlayStatus[99], wMain::kStatusOnscreen);  // still falling
  EXPECT_EQ(w.sWordsInPlayY[99], 100 + w.iSpeed);
}

TEST_F(LoopSpawnTest, DropHundredNeverRecycles) {
  mGlobals::sGamePlayStyle = "Drop 100";
  Restart();
  wMain& w = OpenHeld();
  AllUsed(w);
  PutOnScreen(w, 7, "dog", 600, 100);
  PutOnScreen(w, 8, "elk", 300, 100);
  w.tmrMainGameLoopDrop100_Action();
  EXPECT_FALSE(w.bNotAllUsed);
  EXPECT_EQ(CountStatus(w, wMain::kStatusUsed), 98);
  EXPECT_EQ(w.sWordsInPlayY[0], 640);
  EXPECT_FALSE(w.bGameOver);
  EXPECT_EQ(w.sWordsInPlayY[7], 100 + w.iSpeed);
}

}  // namespace
