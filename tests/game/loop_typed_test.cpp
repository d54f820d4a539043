// Typed words: matching, scoring by height and length, the result list and its cap, the
// spoken or sounded answer.
#include "loop_fixture.h"

namespace {

using LoopTypedTest = LoopTest;

TEST_F(LoopTypedTest, TypedWordIsCreditedByHeightAndLength) {
  struct Case {
    int y;
    int bonus;
  };
  // Heights fall into 100-pixel bands worth 100, 80, 60, 50, 40 and 25, with 10 from 600 on; each
  // pair checks both ends of a band.
  const Case cases[] = {{0, 100},  {99, 100}, {100, 80}, {199, 80}, {200, 60}, {299, 60},
                        {300, 50}, {399, 50},  {400, 40}, {499, 40}, {500, 25}, {599, 25},
                        {600, 10}, {636, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("y " + std::to_string(c.y));
    Restart();
    wMain& w = OpenHeld();
    // The speed is set but never applied, because a credited word is taken off before it falls.
    w.iSpeed = 7;
    PutOnScreen(w, 5, "horse", 200, c.y);
    w.EditField1.SetText("horse");
    w.tmrMainGameLoopInfiniteDrop_Action();
    // The score is the band bonus plus ten per letter: at y 300, "horse" gives 50 + 50 = 100.
    EXPECT_EQ(w.iScore, c.bonus + 50);
    EXPECT_EQ(w.stScore.Text(), "Score " + std::to_string(c.bonus + 50));
    EXPECT_EQ(w.iTyped, 1);
    EXPECT_EQ(w.stWordsTyped.Text(), "Typed 1");
    EXPECT_EQ(w.iMissed, 0);  // also at 636, its last place before the bottom
    EXPECT_EQ(w.efTyped.Text(), "horse\n");
    EXPECT_EQ(w.sWordsInPlayStatus[5], wMain::kStatusUsed);
    EXPECT_EQ(w.sWordsInPlayY[5], c.y);  // not moved
    EXPECT_EQ(w.EditField1.Text(), "");
  }
}

TEST_F(LoopTypedTest, TypedTextMatchesByContainmentIgnoringCase) {
  struct Case {
    const char* typed;
    bool credited;
  };
  // A match needs the whole word, in any case, somewhere in the text: "hors" is too short, the
  // space breaks "h orse", and empty text matches nothing.
  const Case cases[] = {{"xxhorseyy", true}, {"HORSE", true}, {"Horse", true},
                        {"hors", false},     {"h orse", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    wMain& w = OpenHeld();
    PutOnScreen(w, 5, "horse", 200, 300);
    w.EditField1.SetText(c.typed);
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.iTyped, c.credited ? 1 : 0);
    // Credited: the whole field is emptied; otherwise the text stays for the next tick.
    EXPECT_EQ(w.EditField1.Text(), c.credited ? "" : c.typed);
  }
}

// "catdog" contains two falling words, yet only slot 3 is credited, the lowest-numbered match,
// ahead of slot 7 and slot 9, which holds the same word.
TEST_F(LoopTypedTest, OneTypedTextCreditsOnlyTheLowestSlot) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 3, "dog", 100, 300);
  PutOnScreen(w, 7, "cat", 300, 100);
  PutOnScreen(w, 9, "dog", 500, 50);
  w.EditField1.SetText("catdog");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.iTyped, 1);
  EXPECT_EQ(w.sWordsInPlayStatus[3], wMain::kStatusUsed);
  EXPECT_EQ(w.sWordsInPlayStatus[7], wMain::kStatusOnscreen);
  EXPECT_EQ(w.sWordsInPlayStatus[9], wMain::kStatusOnscreen);
  // On the next tick the remaining "dog" in slot 9 is the only match left.
  w.EditField1.SetText("dog");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.sWordsInPlayStatus[9], wMain::kStatusUsed);
  EXPECT_EQ(w.efTyped.Text(), "dog\ndog\n");
}

TEST_F(LoopTypedTest, WordAlreadyTypedWhenItAppearsIsCreditedAtTheTop) {
  wMain& w = OpenHeld();
  w.sWordsInPlayWord[10] = "zebra";
  w.sWordsInPlayX[10] = 100;
  // Bounds of 5 to 5 and the scripted draw of 5 let a word spawn, and the second number picks slot
  // 10.
  w.iLower = w.iUpper = 5;
  fw::test::ScriptRandom(*w.rRandom, {5, 10});
  w.EditField1.SetText("zebra");
  fw::test::Recorded().recordDraws = true;
  w.tmrMainGameLoopInfiniteDrop_Action();
  // The word is credited at its starting height, in the top band: 100 plus 50 for five letters.
  EXPECT_EQ(w.iScore, 100 + 50);
  EXPECT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusUsed);
  ASSERT_EQ(fw::test::Recorded().draws.size(), 1u);  // erased at the top, never drawn black
}

TEST_F(LoopTypedTest, ResultListStopsAtTwoHundredWithAnEllipsis) {
  struct Case {
    int typedBefore;
    const char* style;
    const char* appended;
  };
  // The list takes words up to 200, then gets one ellipsis, then nothing more; "10 Hit Bottom"
  // keeps the same cap, while "Drop 100" appends the word at 200.
  const Case cases[] = {{199, "Infinite Drop", "cat\n"},
                        {200, "Infinite Drop", "...\n"},
                        {201, "Infinite Drop", ""},
                        {200, "10 Hit Bottom", "...\n"},
                        {200, "Drop 100", "cat\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style) + " after " + std::to_string(c.typedBefore));
    Restart();
    wMain& w = OpenHeld();
    w.iTyped = c.typedBefore;
    w.efTyped.SetText("earlier\n");
    PutOnScreen(w, 0, "cat", 100, 100);
    w.EditField1.SetText("cat");
    const std::string style = c.style;
    if (style == "Drop 100") w.tmrMainGameLoopDrop100_Action();
    else if (style == "10 Hit Bottom") w.tmrMainGameLoop10HitBottom_Action();
    else w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(w.efTyped.Text(), std::string("earlier\n") + c.appended);
    EXPECT_EQ(w.iTyped, c.typedBefore + 1);
    EXPECT_EQ(w.stWordsTyped.Text(), "Typed " + std::to_string(c.typedBefore + 1));
    // At y 100 "cat" earns the 80 band plus 30 for its three letters, whether or not it is listed.
    EXPECT_EQ(w.iScore, 80 + 30);
  }
}

TEST_F(LoopTypedTest, AnswerIsSpokenOrSoundedBySettings) {
  struct Case {
    bool speaking, soundOn;
    bool spoken;
    int noSpeakPlays;
  };
  const Case cases[] = {{true, true, true, 0}, {true, false, true, 0},  // speech ignores sound off
                        {false, true, false, 1}, {false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("speaking ") + (c.speaking ? "on" : "off") + ", sound " + (c.soundOn ? "on" : "off"));
    mGlobals::bSpeakingLevel = c.speaking;
    mGlobals::bSoundOn = c.soundOn;
    Restart();
    wMain& w = OpenHeld();
    PutOnScreen(w, 0, "cat", 100, 100);
    w.EditField1.SetText("cat");
    w.tmrMainGameLoopInfiniteDrop_Action();
    EXPECT_EQ(Spoken(), c.spoken ? std::vector<std::string>{"cat"} : std::vector<std::string>{});
    EXPECT_EQ(Plays("sndTypedNoSpeak"), c.noSpeakPlays);
    if (c.noSpeakPlays) {
      // The sound played in place of speech is checked at volume 80.
      EXPECT_EQ(fw::test::Recorded().sounds.back().volume, 80);
    }
    EXPECT_EQ(w.iTyped, 1);
  }
}

}  // namespace
