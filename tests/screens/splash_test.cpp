// The start screen: its layout, the choices it hands to a round, its sounds and its ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTest.h"
#include "app/App.h"
#include "app/Windows.h"
#include "framework/Testing.h"
#include "game/window/wMain.h"
#include "scores/wHighScores.h"
#include "screens/wGamePlayModes.h"
#include "screens/wSplash.h"
#include "support/TestResources.h"
#include "support/Placement.h"

namespace {

// One row per list button. The pointer to member picks the button on any wSplash. selector is what
// sMode must hold after the click, and it can differ from the caption: "Music" gives "Musical
// Terms" and "Parts of the Body" gives "Anatomy". left and top are the button's place in the built
// layout.
struct ListButton {
  fw::BevelButton wSplash::*button;
  const char* caption;
  const char* selector;  // what the game window's list choice expects
  bool spokenWithSound;  // bSpeakingLevel while sound is on
  int left, top;
};

// The rows follow BevelButton1 to BevelButton15, not the buttons' order on screen, so index 9 is
// Animals, as a later test relies on.
const std::vector<ListButton> kListButtons = {
    {&wSplash::BevelButton1, "Letters and Numbers", "Letters and Numbers", true, 49, 323},
    {&wSplash::BevelButton2, "Three Letter Words", "Three Letter Words", true, 49, 366},
    {&wSplash::BevelButton3, "Numbers", "Numbers", false, 49, 281},
    {&wSplash::BevelButton4, "Music", "Musical Terms", true, 283, 323},
    {&wSplash::BevelButton5, "Letters", "Letters", true, 49, 237},
    {&wSplash::BevelButton6, "Nursery Rhymes", "Words from Nursery Rhymes", true, 281, 237},
    {&wSplash::BevelButton7, "Sports", "Sports", true, 283, 366},
    {&wSplash::BevelButton8, "Shakespeare", "Shakespeare", false, 513, 237},
    {&wSplash::BevelButton9, "Science Fiction", "Science Fiction", true, 283, 407},
    {&wSplash::BevelButton10, "Animals", "Animals", true, 281, 281},
    {&wSplash::BevelButton11, "Four Letter Words", "Four Letter Words", true, 49, 407},
    {&wSplash::BevelButton12, "Fruits and Vegetables", "Fruits and Vegetables", false, 514, 281},
    {&wSplash::BevelButton13, "Technology", "Technology", false, 514, 323},
    {&wSplash::BevelButton14, "Parts of the Body", "Anatomy", true, 514, 366},
    {&wSplash::BevelButton15, "Countries", "Countries", false, 514, 407},
};

// One row per radio button. property is the global that a click writes value into, and the
// captions keep their leading blank. playStyle also sorts the button into its group, for the tests
// that pick which button must be selected.
struct Radio {
  fw::RadioButton wSplash::*button;
  const char* caption;
  std::string* property;
  const char* value;
  bool playStyle;  // created disabled, enabled when the screen opens
};

// Three difficulty buttons and five play-mode buttons. Only the play-mode ones start out disabled.
const std::vector<Radio> kRadios = {
    {&wSplash::rdEasy, " Easy", &mGlobals::sDifficulty, "Easy", false},
    {&wSplash::rdMedium, " Medium", &mGlobals::sDifficulty, "Medium", false},
    {&wSplash::rdHard, " Hard", &mGlobals::sDifficulty, "Hard", false},
    {&wSplash::rdDrop100, " Drop 100", &mGlobals::sGamePlayStyle, "Drop 100", true},
    {&wSplash::rd10HitBottom, " 10 Hit Bottom", &mGlobals::sGamePlayStyle, "10 Hit Bottom", true},
    {&wSplash::rdInfiniteDrop, " Infinite Drop", &mGlobals::sGamePlayStyle, "Infinite Drop", true},
    {&wSplash::rd3MinCountdown, " 3:00 Countdown", &mGlobals::sGamePlayStyle, "3:00 Countdown", true},
    {&wSplash::rd5MinCountdown, " 5:00 Countdown", &mGlobals::sGamePlayStyle, "5:00 Countdown", true},
};

class SplashTest : public ScreensTest {
 protected:
  // Settling after the window is shown lets its opening work run (defaults, radio selection, start
  // sound) before a test looks at it.
  wSplash& Open() {
    wSplash& w = win::wSplash();
    fw::test::Settle();
    return w;
  }
};

TEST_F(SplashTest, BuildsItsLayoutBeforeOpening) {
  // A window that is only constructed has its layout but none of its opening work: the title is
  // empty, the version shows its placeholder, the play-mode radios are disabled and the open flag
  // stays false.
  wSplash w;  // built, not opened
  EXPECT_EQ(w.Width(), 795);
  EXPECT_EQ(w.Height(), 475);
  EXPECT_EQ(w.Title(), "");
  for (const ListButton& b : kListButtons) {
    SCOPED_TRACE(b.caption);
    const fw::BevelButton& button = w.*b.button;
    EXPECT_EQ(button.Caption(), b.caption);
    EXPECT_EQ(button.Left(), b.left);
    EXPECT_EQ(button.Top(), b.top);
    EXPECT_EQ(button.Width(), 227);
    EXPECT_EQ(button.Height(), 31);
    EXPECT_EQ(button.TextSize(), 14);
  }
  for (const Radio& r : kRadios) {
    SCOPED_TRACE(r.caption);
    EXPECT_EQ((w.*r.button).Caption(), r.caption);
    EXPECT_EQ((w.*r.button).Enabled(), !r.playStyle);
    EXPECT_FALSE((w.*r.button).Value());
  }
  EXPECT_EQ(w.GroupBox1.Caption(), "Difficulty");
  EXPECT_EQ(w.GroupBox2.Caption(), "Game Play Mode");
  EXPECT_EQ(w.bvlModes.Caption(), "?");
  EXPECT_EQ(w.stVersion.Text(), "vX.X");
  EXPECT_TRUE(w.stVersion.Bold());
  EXPECT_FALSE(mGlobals::bSplashIsOpen);  // nothing of the opening has run
}

// Tries each control type in turn and returns its caption, or the text for static text. Any other
// type, such as a canvas, gives an empty string.
std::string CaptionOf(const fw::Control& c) {
  if (auto* b = dynamic_cast<const fw::BevelButton*>(&c)) return b->Caption();
  if (auto* r = dynamic_cast<const fw::RadioButton*>(&c)) return r->Caption();
  if (auto* g = dynamic_cast<const fw::GroupBox*>(&c)) return g->Caption();
  if (auto* t = dynamic_cast<const fw::StaticText*>(&c)) return t->Text();
  return "";
}

// Every control of the built screen, in creation order: geometry and caption, and the layout
// font for everything that shows text.
TEST_F(SplashTest, EveryControlStandsAsLaidOut) {
  wSplash w;  // built, not opened
  const struct {
    const fw::Control* control;
    const char* name;
    int left, top, width, height;
    const char* caption;  // nullptr: a canvas, which shows only its picture
  } rows[] = {
      {&w.Canvas6, "Canvas6", 586, 89, 127, 126, nullptr},
      {&w.Canvas5, "Canvas5", 491, 261, 248, 249, nullptr},
      {&w.BevelButton15, "BevelButton15", 514, 407, 227, 31, "Countries"},
      {&w.BevelButton14, "BevelButton14", 514, 366, 227, 31, "Parts of the Body"},
      {&w.BevelButton13, "BevelButton13", 514, 323, 227, 31, "Technology"},
      {&w.BevelButton12, "BevelButton12", 514, 281, 227, 31, "Fruits and Vegetables"},
      {&w.Canvas4, "Canvas4", 278, 288, 91, 89, nullptr},
      {&w.Canvas3, "Canvas3", 70, 389, 91, 84, nullptr},
      {&w.Canvas1, "Canvas1", 97, 1, 591, 100, nullptr},
      {&w.BevelButton1, "BevelButton1", 49, 323, 227, 31, "Letters and Numbers"},
      {&w.BevelButton2, "BevelButton2", 49, 366, 227, 31, "Three Letter Words"},
      {&w.BevelButton3, "BevelButton3", 49, 281, 227, 31, "Numbers"},
      {&w.BevelButton4, "BevelButton4", 283, 323, 227, 31, "Music"},
      {&w.BevelButton6, "BevelButton6", 281, 237, 227, 31, "Nursery Rhymes"},
      {&w.BevelButton7, "BevelButton7", 283, 366, 227, 31, "Sports"},
      {&w.BevelButton8, "BevelButton8", 513, 237, 227, 31, "Shakespeare"},
      {&w.BevelButton9, "BevelButton9", 283, 407, 227, 31, "Science Fiction"},
      {&w.BevelButton10, "BevelButton10", 281, 281, 227, 31, "Animals"},
      {&w.BevelButton11, "BevelButton11", 49, 407, 227, 31, "Four Letter Words"},
      {&w.GroupBox1, "GroupBox1", 506, 104, 160, 118, "Difficulty"},
      {&w.rdHard, "rdHard", 515, 190, 140, 30, " Hard"},
      {&w.rdMedium, "rdMedium", 515, 159, 140, 30, " Medium"},
      {&w.rdEasy, "rdEasy", 515, 127, 140, 30, " Easy"},
      {&w.GroupBox2, "GroupBox2", 141, 104, 345, 118, "Game Play Mode"},
      {&w.rdInfiniteDrop, "rdInfiniteDrop", 153, 190, 161, 30, " Infinite Drop"},
      {&w.rd10HitBottom, "rd10HitBottom", 153, 159, 161, 30, " 10 Hit Bottom"},
      {&w.rdDrop100, "rdDrop100", 153, 127, 161, 30, " Drop 100"},
      {&w.rd5MinCountdown, "rd5MinCountdown", 318, 159, 161, 30, " 5:00 Countdown"},
      {&w.rd3MinCountdown, "rd3MinCountdown", 318, 127, 161, 30, " 3:00 Countdown"},
      {&w.bvlModes, "bvlModes", 362, 193, 60, 22, "?"},
      {&w.Canvas2, "Canvas2", -3, -4, 40, 552, nullptr},
      {&w.Canvas7, "Canvas7", 760, -4, 40, 552, nullptr},
      {&w.stVersion, "stVersion", 683, 52, 60, 20, "vX.X"},
      {&w.BevelButton5, "BevelButton5", 49, 237, 227, 31, "Letters"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const fw::Control& c = *r.control;
    // The name is passed along so that a failed placement says which control it was.
    ExpectPlaced(c, r.name, r.left, r.top, r.width, r.height);
    EXPECT_TRUE(c.Visible());
    if (!r.caption) continue;
    EXPECT_EQ(CaptionOf(c), r.caption);
    EXPECT_EQ(c.TextFont(), "Geneva");
    const bool version = r.control == &w.stVersion;
    EXPECT_EQ(c.TextSize(), version ? 12 : 14);
    EXPECT_EQ(c.Bold(), version);
  }
  EXPECT_EQ(w.stVersion.TextColor(), fw::RGB(0, 0, 0));
  EXPECT_EQ(w.stVersion.TextAlignment(), fw::Alignment::Left);
}

// At the usual base size 12 the rules cannot be told apart from the layout's own sizes.
TEST_F(SplashTest, FontSizesFollowTheInterfaceFontSize) {
  // With a base of 20, the controls come out at 22 and the version at 18, two points above and two
  // below the base. At base 12 those rules would give 14 and 10, the same sizes the screen shows
  // anyway, which is why 20 is used here.
  mGlobals::sTheFont = "Lucida Grande";
  mGlobals::iTheFontSize = 20;
  wSplash& w = Open();
  const fw::Control* controls[] = {
      &w.BevelButton1,  &w.BevelButton2,  &w.BevelButton3,  &w.BevelButton4,   &w.BevelButton5,
      &w.BevelButton6,  &w.BevelButton7,  &w.BevelButton8,  &w.BevelButton9,   &w.BevelButton10,
      &w.BevelButton11, &w.BevelButton12, &w.BevelButton13, &w.BevelButton14,  &w.BevelButton15,
      &w.rdEasy,        &w.rdMedium,      &w.rdHard,        &w.bvlModes,       &w.rd10HitBottom,
      &w.rdInfiniteDrop, &w.rd3MinCountdown, &w.rd5MinCountdown, &w.rdDrop100, &w.GroupBox1,
      &w.GroupBox2,
  };
  for (const fw::Control* c : controls) {
    EXPECT_EQ(c->TextSize(), 22) << c->Name();
    EXPECT_EQ(c->TextFont(), "Lucida Grande") << c->Name();
  }
  EXPECT_EQ(w.stVersion.TextSize(), 18);
  EXPECT_EQ(w.stVersion.TextFont(), "Lucida Grande");
}

TEST_F(SplashTest, FirstOpeningSetsTheDefaultsAndSelectsThem) {
  // A leftover score is set first, to show that opening resets it to 0.
  mGlobals::iScore = 420;
  wSplash& w = Open();
  EXPECT_TRUE(mGlobals::bSplashIsOpen);
  EXPECT_EQ(mGlobals::iScore, 0);
  EXPECT_EQ(mGlobals::sDifficulty, "Easy");
  EXPECT_EQ(mGlobals::sGamePlayStyle, "Drop 100");
  for (const Radio& r : kRadios) {
    SCOPED_TRACE(r.caption);
    EXPECT_TRUE((w.*r.button).Enabled());
    // After opening, every radio is enabled and only Easy and Drop 100 are selected, matching the
    // defaults just written.
    EXPECT_EQ((w.*r.button).Value(), r.button == &wSplash::rdEasy || r.button == &wSplash::rdDrop100);
  }
  EXPECT_EQ(w.stVersion.Text(), "v1.2");
  // The opened version text is size 10, against 12 in the built layout, so the opening resizes it.
  EXPECT_EQ(w.stVersion.TextSize(), 10);
  EXPECT_TRUE(w.stVersion.Bold());
  EXPECT_EQ(w.BevelButton1.TextSize(), 14);
  EXPECT_EQ(w.GroupBox2.TextSize(), 14);
  EXPECT_EQ(w.rdHard.TextFont(), "Geneva");
}

TEST_F(SplashTest, PreselectsTheChoicesOfTheLastRound) {
  struct Case {
    const char* difficulty;
    const char* style;
    fw::RadioButton wSplash::*difficultyButton;  // nullptr: none selected
    fw::RadioButton wSplash::*styleButton;
  };
  // Matching ignores letter case, as the lower-case row shows. Values that match no button select
  // nothing in that group. In every row the globals keep exactly what was written.
  const std::vector<Case> cases = {
      {"Hard", "3:00 Countdown", &wSplash::rdHard, &wSplash::rd3MinCountdown},
      {"Medium", "10 Hit Bottom", &wSplash::rdMedium, &wSplash::rd10HitBottom},
      {"easy", "infinite drop", &wSplash::rdEasy, &wSplash::rdInfiniteDrop},  // case ignored
      {"Easy", "5:00 Countdown", &wSplash::rdEasy, &wSplash::rd5MinCountdown},
      {"Expert", "Marathon", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.difficulty) + " / " + c.style);
    FreshWorld();
    mGlobals::sDifficulty = c.difficulty;
    mGlobals::sGamePlayStyle = c.style;
    wSplash& w = Open();
    EXPECT_EQ(mGlobals::sDifficulty, c.difficulty);  // no default written over a choice
    EXPECT_EQ(mGlobals::sGamePlayStyle, c.style);
    for (const Radio& r : kRadios) {
      // A play-mode button is compared with the case's mode button, and a difficulty button with
      // its difficulty button. A null pointer here means no button of that group may be selected.
      auto expected = r.playStyle ? c.styleButton : c.difficultyButton;
      EXPECT_EQ((w.*r.button).Value(), r.button == expected) << r.caption;
    }
  }
}

// Each of the 30 runs starts from a fresh world. The recorded sounds are cleared after opening, so
// the start sound is not counted and only the click's select sound is. The difficulty and mode set
// beforehand must reach the round unchanged.
TEST_F(SplashTest, EachListButtonStartsARoundWithItsList) {
  for (bool soundOn : {true, false}) {
    for (const ListButton& b : kListButtons) {
      SCOPED_TRACE(std::string(b.caption) + (soundOn ? ", sound on" : ", sound off"));
      FreshWorld();
      mGlobals::bSoundOn = soundOn;
      mGlobals::sDifficulty = "Hard";
      mGlobals::sGamePlayStyle = "Infinite Drop";
      wSplash& w = Open();
      fw::test::Recorded().sounds.clear();

      fw::test::Push(w.*b.button);
      fw::test::Settle();

      EXPECT_EQ(mGlobals::sMode, b.selector);
      // The level is spoken only with sound on, and then only for lists flagged as spoken.
      // Numbers, Shakespeare, Fruits and Vegetables, Technology and Countries are never spoken.
      EXPECT_EQ(mGlobals::bSpeakingLevel, soundOn && b.spokenWithSound);
      EXPECT_EQ(fw::test::Recorded().CountSounds("sndSelect"), soundOn ? 1 : 0);
      EXPECT_TRUE(mGlobals::bMainIsOpen);
      EXPECT_NE(fw::FindOpen<wMain>(), nullptr);
      EXPECT_EQ(fw::FindOpen<wSplash>(), nullptr);
      EXPECT_FALSE(mGlobals::bSplashIsOpen);
      EXPECT_EQ(mGlobals::sDifficulty, "Hard");
      EXPECT_EQ(mGlobals::sGamePlayStyle, "Infinite Drop");
    }
  }
}

// A damaged install without its pictures still shows the screen and starts a round.
TEST_F(SplashTest, WithoutItsPicturesItStillStartsARound) {
  // Only these five sounds are present as resources. Dropping the caches makes the screen look its
  // pictures up again, so the large logo comes back null.
  TestResources soundsOnly({"sndStart", "sndSelect", "sndType", "sndBegin", "sndGameOver"});
  resources::ResetCaches();
  wSplash& w = Open();
  EXPECT_EQ(logo_large(), nullptr);
  EXPECT_TRUE(mGlobals::bSplashIsOpen);
  // Index 9 of the table is the Animals button.
  fw::test::Push(w.*kListButtons[9].button);  // Animals
  fw::test::Settle();
  EXPECT_EQ(fw::test::Recorded().CountSounds("sndSelect"), 1);
  EXPECT_EQ(mGlobals::sMode, "Animals");
  EXPECT_NE(fw::FindOpen<wMain>(), nullptr);
  // Resetting here closes the round's windows before the resources object goes out of scope at the
  // end of the test.
  fw::test::Reset();  // the round's windows go while their resources are still there
}

TEST_F(SplashTest, ClosingWaitsForTheSelectSound) {
  wSplash& w = Open();
  // The select sound now reports itself playing for the next three polls. Once the push returns,
  // it reports stopped and the screen is already gone without a Settle, so the close waited for
  // the sound before it finished.
  fw::test::SetSoundPlayingPolls("sndSelect", 3);
  fw::test::Push(w.BevelButton5);
  EXPECT_FALSE(sndSelect().IsPlaying());  // the close used up every "still playing" answer
  EXPECT_EQ(fw::FindOpen<wSplash>(), nullptr);
}

// Each radio writes its own global and leaves the other group's global as it was. A click plays
// one type sound only when sound is on, and the screen stays open.
TEST_F(SplashTest, RadioButtonsWriteTheirChoiceAndClick) {
  for (bool soundOn : {true, false}) {
    for (const Radio& r : kRadios) {
      SCOPED_TRACE(std::string(r.caption) + (soundOn ? ", sound on" : ", sound off"));
      FreshWorld();
      mGlobals::bSoundOn = soundOn;
      mGlobals::sDifficulty = "Medium";
      mGlobals::sGamePlayStyle = "10 Hit Bottom";
      wSplash& w = Open();
      fw::test::Recorded().sounds.clear();
      // The other group's value is taken before the push, so the check below can tell whether the
      // click changed it.
      const std::string other = r.playStyle ? mGlobals::sDifficulty : mGlobals::sGamePlayStyle;

      fw::test::Push(w.*r.button);

      EXPECT_TRUE((w.*r.button).Value());
      EXPECT_EQ(*r.property, r.value);
      EXPECT_EQ(r.playStyle ? mGlobals::sDifficulty : mGlobals::sGamePlayStyle, other);
      EXPECT_EQ(fw::test::Recorded().CountSounds("sndType"), soundOn ? 1 : 0);
      EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
    }
  }
}

TEST_F(SplashTest, RadioHandlerOfAnUnselectedButtonDoesNothing) {
  wSplash& w = Open();  // Easy and Drop 100 selected
  fw::test::Recorded().sounds.clear();
  // These handlers are called directly, without a click, on buttons that are not selected: neither
  // global changes and no sound is recorded.
  w.rdHard_Action();
  w.rd5MinCountdown_Action();
  EXPECT_EQ(mGlobals::sDifficulty, "Easy");
  EXPECT_EQ(mGlobals::sGamePlayStyle, "Drop 100");
  EXPECT_TRUE(fw::test::Recorded().sounds.empty());
}

TEST_F(SplashTest, StartSoundAtHalfVolumeUnlessGameOverStillPlays) {
  struct Case {
    bool soundOn, gameOverPlaying;
    int volume, plays;
  };
  // With sound on, the start sound plays once at 50. With sound off, the volume is still set to 50
  // but nothing plays. While the game-over sound still reports playing (five polls), the start
  // sound is neither played nor turned down, so it stays at 100.
  const std::vector<Case> cases = {
      {true, false, 50, 1},
      {false, false, 50, 0},
      {true, true, 100, 0},  // back from "End This Round": the game-over sound goes on alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", game over " << c.gameOverPlaying);
    FreshWorld();
    mGlobals::bSoundOn = c.soundOn;
    if (c.gameOverPlaying) {
      fw::test::SetSoundPlayingPolls("sndGameOver", 5);
      sndGameOver().Play();
    }
    fw::test::Recorded().sounds.clear();
    Open();
    EXPECT_EQ(sndStart().Volume(), c.volume);
    ASSERT_EQ(fw::test::Recorded().CountSounds("sndStart"), c.plays);
    if (c.plays) {
      // The play itself must be recorded at 50, not just the sound's setting.
      EXPECT_EQ(fw::test::Recorded().sounds.back().volume, 50);
    }
  }
}

TEST_F(SplashTest, QuestionMarkShowsOneGameModesWindowAndKeepsTheScreen) {
  wSplash& w = Open();
  fw::test::Recorded().sounds.clear();
  // Two pushes open only one description window, though each push plays a type sound. The start
  // screen stays open and its difficulty is untouched.
  fw::test::Push(w.bvlModes);
  fw::test::Push(w.bvlModes);
  fw::test::Settle();
  ASSERT_NE(fw::FindOpen<wGamePlayModes>(), nullptr);
  int modesWindows = 0;
  // Counts every open window of the description's type.
  for (fw::Window* open : fw::OpenWindows()) modesWindows += dynamic_cast<wGamePlayModes*>(open) != nullptr;
  EXPECT_EQ(modesWindows, 1);
  EXPECT_EQ(fw::test::Recorded().CountSounds("sndType"), 2);
  EXPECT_EQ(fw::FindOpen<wSplash>(), &w);
  EXPECT_EQ(mGlobals::sDifficulty, "Easy");

  // Starting a round closes the start screen but leaves the description open.
  fw::test::Push(w.BevelButton7);  // a round begins; the description stays open beside it
  fw::test::Settle();
  EXPECT_NE(fw::FindOpen<wGamePlayModes>(), nullptr);
}

TEST_F(SplashTest, ShowHighScoresMenuOpensTheTableSilently) {
  wSplash& w = Open();
  fw::test::Recorded().sounds.clear();
  // The menu item opens the score table over the start screen, which stays open, and neither the
  // select sound nor the type sound plays.
  ASSERT_TRUE(fw::test::ChooseMenuItem("FileShowHighScores"));
  fw::test::Settle();
  EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
  EXPECT_EQ(fw::FindOpen<wSplash>(), &w);
  EXPECT_TRUE(mGlobals::bSplashIsOpen);
  EXPECT_EQ(fw::test::Recorded().CountSounds("sndSelect") + fw::test::Recorded().CountSounds("sndType"), 0);
}

TEST_F(SplashTest, CloseRequestQuitsTheProgramTidily) {
  // An App object must exist so that the close request can make the program quit.
  App app;
  wSplash& w = Open();
  // A description window is opened first, so the quit has to close it too: no window at all may be
  // left open.
  fw::test::Push(w.bvlModes);
  fw::test::RequestClose(w);
  fw::test::Settle();
  EXPECT_TRUE(app.IsQuitting());
  EXPECT_TRUE(fw::OpenWindows().empty());
  EXPECT_FALSE(mGlobals::bSplashIsOpen);
  EXPECT_FALSE(mGlobals::bMainIsOpen);
}

}  // namespace
