/*
 * The start screen builds its controls through four local helpers, binds each word-list button to
 * mStartRound and each radio button to mChoose, and on every open reloads its choices from
 * mGlobals. A radio action writes its text into mGlobals::sDifficulty or mGlobals::sGamePlayStyle.
 * A word-list click writes the list name and the speaking flag, hides this window, shows the game
 * window and closes this one, and Event_Close then waits for this screen's sounds.
 * mAppearanceUpdate, run from Event_Open, applies the global font and size and sets the radio
 * buttons from the stored strings.
 */
#include "screens/wSplash.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "game/window/wMain.h"
#include "scores/wHighScores.h"
#include "screens/wGamePlayModes.h"

namespace {

// Fixed window size. The border strips are placed past it: the right one spans 760 to 800 and both
// are 552 tall, so they run beyond the 795 by 475 frame.
constexpr int kWidth = 795;
constexpr int kHeight = 475;
// Font for creation only; each Event_Open replaces it with mGlobals::sTheFont through
// mAppearanceUpdate.
const char* const kLayoutFont = "Geneva";

}  // namespace

// Layout installs the menu bar first, and FileShowHighScores later finds its item through that
// bar.
wSplash::wSplash() {
  Layout();
  CreateControls();
  AddMenuHandlers();
}

void wSplash::Layout() {
  SetMenuBar(&app::MenuBar1());
  SetFixedSize(kWidth, kHeight);
  SetTitle("");
  SetCloseBox(false);
  SetMinimizeBox(true);
  SetBackColor(fw::RGB(255, 255, 255));
}

void wSplash::CreateControls() {
  // Canvases only show a picture, so this helper sets no font, caption or action.
  auto canvas = [](fw::Canvas& c, const char* name, const fw::Picture* backdrop, int left, int top,
                   int width, int height) {
    c.SetName(name);
    c.SetBackdrop(backdrop);  // before anything else, so the picture is there from the start
    c.SetBounds(left, top, width, height);
  };
  // action is a pointer to a member function; the stored lambda captures it with this, so each
  // button calls its own handler on this window.
  auto bevel = [this](fw::BevelButton& b, const char* name, int left, int top, int width,
                      int height, const char* caption, void (wSplash::*action)()) {
    b.SetName(name);
    b.SetBounds(left, top, width, height);
    b.SetCaption(caption);
    b.SetTextFont(kLayoutFont);
    b.SetTextSize(14);
    b.Action = [this, action] { (this->*action)(); };
  };
  // Every radio button starts unselected; the selected one is set later from mGlobals in
  // mAppearanceUpdate.
  auto radio = [this](fw::RadioButton& r, const char* name, int left, int top, int width,
                      int height, const char* caption, bool enabled, void (wSplash::*action)()) {
    r.SetName(name);
    r.SetBounds(left, top, width, height);
    r.SetCaption(caption);
    r.SetTextFont(kLayoutFont);
    r.SetTextSize(14);
    r.SetValue(false);
    r.SetEnabled(enabled);
    r.Action = [this, action] { (this->*action)(); };
  };
  auto group = [](fw::GroupBox& g, const char* name, int left, int top, int width, int height,
                  const char* caption) {
    g.SetName(name);
    g.SetBounds(left, top, width, height);
    g.SetCaption(caption);
    g.SetTextFont(kLayoutFont);
    g.SetTextSize(14);
  };

  // Calls follow the member order in the header, which also sets the drawing order of overlapping
  // controls.
  canvas(Canvas6, "Canvas6", pLightBlueBall(), 586, 89, 127, 126);
  canvas(Canvas5, "Canvas5", pPinkBall(), 491, 261, 248, 249);
  bevel(BevelButton15, "BevelButton15", 514, 407, 227, 31, "Countries", &wSplash::BevelButton15_Action);
  bevel(BevelButton14, "BevelButton14", 514, 366, 227, 31, "Parts of the Body", &wSplash::BevelButton14_Action);
  bevel(BevelButton13, "BevelButton13", 514, 323, 227, 31, "Technology", &wSplash::BevelButton13_Action);
  bevel(BevelButton12, "BevelButton12", 514, 281, 227, 31, "Fruits and Vegetables", &wSplash::BevelButton12_Action);
  canvas(Canvas4, "Canvas4", pGreenBall(), 278, 288, 91, 89);
  canvas(Canvas3, "Canvas3", pRedBall(), 70, 389, 91, 84);
  canvas(Canvas1, "Canvas1", logo_large(), 97, 1, 591, 100);
  bevel(BevelButton1, "BevelButton1", 49, 323, 227, 31, "Letters and Numbers", &wSplash::BevelButton1_Action);
  bevel(BevelButton2, "BevelButton2", 49, 366, 227, 31, "Three Letter Words", &wSplash::BevelButton2_Action);
  bevel(BevelButton3, "BevelButton3", 49, 281, 227, 31, "Numbers", &wSplash::BevelButton3_Action);
  bevel(BevelButton4, "BevelButton4", 283, 323, 227, 31, "Music", &wSplash::BevelButton4_Action);
  bevel(BevelButton6, "BevelButton6", 281, 237, 227, 31, "Nursery Rhymes", &wSplash::BevelButton6_Action);
  bevel(BevelButton7, "BevelButton7", 283, 366, 227, 31, "Sports", &wSplash::BevelButton7_Action);
  bevel(BevelButton8, "BevelButton8", 513, 237, 227, 31, "Shakespeare", &wSplash::BevelButton8_Action);
  bevel(BevelButton9, "BevelButton9", 283, 407, 227, 31, "Science Fiction", &wSplash::BevelButton9_Action);
  bevel(BevelButton10, "BevelButton10", 281, 281, 227, 31, "Animals", &wSplash::BevelButton10_Action);
  bevel(BevelButton11, "BevelButton11", 49, 407, 227, 31, "Four Letter Words", &wSplash::BevelButton11_Action);
  group(GroupBox1, "GroupBox1", 506, 104, 160, 118, "Difficulty");
  // Difficulty radios go inside GroupBox1, top to bottom Easy at 127, Medium at 159, Hard at 190.
  radio(rdHard, "rdHard", 515, 190, 140, 30, " Hard", true, &wSplash::rdHard_Action);
  radio(rdMedium, "rdMedium", 515, 159, 140, 30, " Medium", true, &wSplash::rdMedium_Action);
  radio(rdEasy, "rdEasy", 515, 127, 140, 30, " Easy", true, &wSplash::rdEasy_Action);
  group(GroupBox2, "GroupBox2", 141, 104, 345, 118, "Game Play Mode");
  // The play styles start disabled; Event_Open enables them once the window is complete.
  radio(rdInfiniteDrop, "rdInfiniteDrop", 153, 190, 161, 30, " Infinite Drop", false, &wSplash::rdInfiniteDrop_Action);
  radio(rd10HitBottom, "rd10HitBottom", 153, 159, 161, 30, " 10 Hit Bottom", false, &wSplash::rd10HitBottom_Action);
  radio(rdDrop100, "rdDrop100", 153, 127, 161, 30, " Drop 100", false, &wSplash::rdDrop100_Action);
  radio(rd5MinCountdown, "rd5MinCountdown", 318, 159, 161, 30, " 5:00 Countdown", false, &wSplash::rd5MinCountdown_Action);
  radio(rd3MinCountdown, "rd3MinCountdown", 318, 127, 161, 30, " 3:00 Countdown", false, &wSplash::rd3MinCountdown_Action);
  // The "?" button opens the game modes screen; it sits in GroupBox2 below the play style radios.
  bevel(bvlModes, "bvlModes", 362, 193, 60, 22, "?", &wSplash::bvlModes_Action);
  // Starting at -3 puts the left strip slightly outside the window's left edge.
  canvas(Canvas2, "Canvas2", pBlueBorder2(), -3, -4, 40, 552);
  canvas(Canvas7, "Canvas7", pBlueBorder(), 760, -4, 40, 552);
  stVersion.SetName("stVersion");
  stVersion.SetBounds(683, 52, 60, 20);
  // Each mAppearanceUpdate replaces this text with app::kVersionLabel.
  stVersion.SetText("vX.X");
  stVersion.SetMultiline(false);
  stVersion.SetAlignment(fw::Alignment::Left);
  stVersion.SetTextColor(fw::RGB(0, 0, 0));
  stVersion.SetTextFont(kLayoutFont);
  stVersion.SetTextSize(12);
  stVersion.SetBold(true);
  // Created last, so this button is drawn above all the other controls.
  bevel(BevelButton5, "BevelButton5", 49, 237, 227, 31, "Letters", &wSplash::BevelButton5_Action);
}

void wSplash::AddMenuHandlers() {
  // The handler name matches the menu item's name; the lambda returns the action's result, which
  // is always true.
  AddMenuHandler("FileShowHighScores", [this] { return _FileShowHighScores_Action(); });
}

// --- word-list buttons ------------------------------------------------------------------------
// A few lists are not spoken even with sound on: their words read badly aloud.

void wSplash::BevelButton1_Action() { mStartRound("Letters and Numbers", mGlobals::bSoundOn); }
// Speaking follows the sound switch, so with sound off no list is spoken.
void wSplash::BevelButton2_Action() { mStartRound("Three Letter Words", mGlobals::bSoundOn); }
void wSplash::BevelButton3_Action() { mStartRound("Numbers", false); }
// The selector need not match the caption: "Music" sends "Musical Terms", as "Parts of the Body"
// sends "Anatomy" and "Nursery Rhymes" sends "Words from Nursery Rhymes".
void wSplash::BevelButton4_Action() { mStartRound("Musical Terms", mGlobals::bSoundOn); }
void wSplash::BevelButton5_Action() { mStartRound("Letters", mGlobals::bSoundOn); }
void wSplash::BevelButton6_Action() { mStartRound("Words from Nursery Rhymes", mGlobals::bSoundOn); }
void wSplash::BevelButton7_Action() { mStartRound("Sports", mGlobals::bSoundOn); }
void wSplash::BevelButton8_Action() { mStartRound("Shakespeare", false); }
void wSplash::BevelButton9_Action() { mStartRound("Science Fiction", mGlobals::bSoundOn); }
void wSplash::BevelButton10_Action() { mStartRound("Animals", mGlobals::bSoundOn); }
void wSplash::BevelButton11_Action() { mStartRound("Four Letter Words", mGlobals::bSoundOn); }
void wSplash::BevelButton12_Action() { mStartRound("Fruits and Vegetables", false); }
void wSplash::BevelButton13_Action() { mStartRound("Technology", false); }
void wSplash::BevelButton14_Action() { mStartRound("Anatomy", mGlobals::bSoundOn); }
void wSplash::BevelButton15_Action() { mStartRound("Countries", false); }

// selector becomes mGlobals::sMode, the word list the game window loads; speakingLevel becomes
// mGlobals::bSpeakingLevel.
void wSplash::mStartRound(const std::string& selector, bool speakingLevel) {
  if (IsClosing()) return;  // a second click while the first one is handing over
  // Event_Close waits for this select sound, so it still plays out after the window closes.
  if (mGlobals::bSoundOn) sndSelect().Play();
  mGlobals::sMode = selector;
  mGlobals::bSpeakingLevel = speakingLevel;
  Hide();
  // The game window reads the choices above while it opens.
  win::wMain().Show();
  // Close comes after the game window is shown; Event_Close clears bSplashIsOpen and waits for the
  // sounds.
  Close();
}

// --- radio buttons ----------------------------------------------------------------------------

void wSplash::rdEasy_Action() { mChoose(rdEasy, mGlobals::sDifficulty, "Easy"); }
void wSplash::rdMedium_Action() { mChoose(rdMedium, mGlobals::sDifficulty, "Medium"); }
void wSplash::rdHard_Action() { mChoose(rdHard, mGlobals::sDifficulty, "Hard"); }
void wSplash::rdDrop100_Action() { mChoose(rdDrop100, mGlobals::sGamePlayStyle, "Drop 100"); }
void wSplash::rd10HitBottom_Action() { mChoose(rd10HitBottom, mGlobals::sGamePlayStyle, "10 Hit Bottom"); }
void wSplash::rdInfiniteDrop_Action() { mChoose(rdInfiniteDrop, mGlobals::sGamePlayStyle, "Infinite Drop"); }
void wSplash::rd3MinCountdown_Action() { mChoose(rd3MinCountdown, mGlobals::sGamePlayStyle, "3:00 Countdown"); }
void wSplash::rd5MinCountdown_Action() { mChoose(rd5MinCountdown, mGlobals::sGamePlayStyle, "5:00 Countdown"); }

// property refers to one of the mGlobals strings. Example: choosing Hard calls this with rdHard
// set, so sDifficulty becomes "Hard" and the type sound plays when sound is on.
void wSplash::mChoose(const fw::RadioButton& rd, std::string& property, const char* value) {
  if (!rd.Value()) return;
  property = value;
  if (mGlobals::bSoundOn) sndType().Play();
}

// The type sound plays before the modes window is shown.
void wSplash::bvlModes_Action() {
  if (mGlobals::bSoundOn) sndType().Play();
  win::wGamePlayModes().Show();
}

// --- window events ----------------------------------------------------------------------------

void wSplash::Event_Open() {
  mGlobals::bSplashIsOpen = true;
  // The score goes back to zero each time the start screen opens.
  mGlobals::iScore = 0;
  // All five play style radios are enabled here on every open, whatever state they were left in.
  rdDrop100.SetEnabled(true);
  rdInfiniteDrop.SetEnabled(true);
  rd3MinCountdown.SetEnabled(true);
  rd5MinCountdown.SetEnabled(true);
  rd10HitBottom.SetEnabled(true);
  mAppearanceUpdate();
  // After "End This Round" the game-over sound is still playing; the start sound would
  // drown it.
  if (!sndGameOver().IsPlaying()) {
    // The volume is set on every open even with sound off; only Play depends on bSoundOn.
    sndStart().SetVolume(50);
    if (mGlobals::bSoundOn) sndStart().Play();
  }
}

void wSplash::Event_Close() {
  mGlobals::bSplashIsOpen = false;
  // Let this screen's sounds finish: the window that follows must not cut them off.
  for (fw::Sound* sound : {&sndType(), &sndBegin(), &sndStart(), &sndSelect()}) {
    fw::WaitForSound(sound);
  }
}

void wSplash::Event_EnableMenuItems() {
  // Nothing is enabled when there is no menu bar or it has no item of that name.
  if (fw::MenuItem* item = FileShowHighScores()) item->SetEnabled(true);
}

void wSplash::Event_CloseRequest() {
  // While the window is closing itself after a word-list click, the request is ignored and the
  // program keeps running.
  if (IsClosing()) return;
  if (fw::Application* app = fw::TheApplication()) app->Quit();
}

// Always reports the item as handled.
bool wSplash::_FileShowHighScores_Action() {
  win::wHighScores().Show();
  return true;
}

fw::MenuItem* wSplash::FileShowHighScores() const {
  fw::MenuBar* bar = GetMenuBar();
  // Null when no menu bar is installed.
  return bar ? bar->Child("FileShowHighScores") : nullptr;
}

// Example: with iTheFontSize 12 the buttons, radios and group boxes get size 14 and the version
// text size 10.
void wSplash::mAppearanceUpdate() {
  const std::string& font = mGlobals::sTheFont;
  const int size = mGlobals::iTheFontSize;
  // Canvases are left out; they show pictures and carry no text.
  for (fw::Control* c : std::initializer_list<fw::Control*>{
           &BevelButton1, &BevelButton2, &BevelButton3, &BevelButton4, &BevelButton5,
           &BevelButton6, &BevelButton7, &BevelButton8, &BevelButton9, &BevelButton10,
           &BevelButton11, &BevelButton12, &BevelButton13, &BevelButton14, &BevelButton15,
           &rdEasy, &rdMedium, &rdHard, &bvlModes, &rd10HitBottom, &rdInfiniteDrop,
           &rd3MinCountdown, &rd5MinCountdown, &rdDrop100, &GroupBox1, &GroupBox2}) {
    c->SetTextFont(font);
    c->SetTextSize(size + 2);
  }
  stVersion.SetText(app::kVersionLabel);
  stVersion.SetTextFont(font);
  stVersion.SetTextSize(size - 2);

  // Defaults first, so the preselection below finds them.
  if (mGlobals::sDifficulty.empty()) mGlobals::sDifficulty = "Easy";
  // Empty strings mean nothing was chosen yet in this run.
  if (mGlobals::sGamePlayStyle.empty()) mGlobals::sGamePlayStyle = "Drop 100";

  const std::string& difficulty = mGlobals::sDifficulty;
  // A stored difficulty that matches none of the three selects no radio button in that group.
  if (fw::SameText(difficulty, "Easy")) rdEasy.SetValue(true);
  else if (fw::SameText(difficulty, "Medium")) rdMedium.SetValue(true);
  else if (fw::SameText(difficulty, "Hard")) rdHard.SetValue(true);

  // The style strings here match those mChoose writes, so a style set in an earlier round is shown
  // selected again.
  const std::string& style = mGlobals::sGamePlayStyle;
  if (fw::SameText(style, "Drop 100")) rdDrop100.SetValue(true);
  else if (fw::SameText(style, "Infinite Drop")) rdInfiniteDrop.SetValue(true);
  else if (fw::SameText(style, "10 Hit Bottom")) rd10HitBottom.SetValue(true);
  else if (fw::SameText(style, "3:00 Countdown")) rd3MinCountdown.SetValue(true);
  else if (fw::SameText(style, "5:00 Countdown")) rd5MinCountdown.SetValue(true);
}

::wSplash& win::wSplash() { return fw::Implicit<::wSplash>(); }
