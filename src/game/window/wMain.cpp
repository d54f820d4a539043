// The play window: building it, its layout and its appearance.
#include "game/window/wMain.h"

#include "app/MenuBar1.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Color.h"
#include "framework/Strings.h"

::wMain& win::wMain() { return fw::Implicit<::wMain>(); }

namespace {

constexpr fw::Color kBlack = fw::RGB(0x00, 0x00, 0x00);
constexpr fw::Color kWhite = fw::RGB(0xFF, 0xFF, 0xFF);

void SetLabel(fw::StaticText& st, int left, int top, int width, int height, const std::string& text,
              const std::string& font, int size, fw::Color color, fw::Alignment align,
              bool multiline, bool bold = false) {
  st.SetBounds(left, top, width, height);
  st.SetText(text);
  st.SetTextFont(font);
  st.SetTextSize(size);
  st.SetBold(bold);
  st.SetTextColor(color);
  st.SetAlignment(align);
  st.SetMultiline(multiline);
}

// A whole round's list is at most 201 lines of words of up to 25 letters; a paste may add
// more than that, but not so much that every later key in the list is slow to lay out.
constexpr int kResultListPasteLimit = 10000;

void SetResultList(fw::EditField& ef, int left, int top) {
  ef.SetBounds(left, top, 195, 150);
  ef.SetTextFont("Geneva");
  ef.SetTextSize(12);
  ef.SetTextColor(kBlack);
  ef.SetAlignment(fw::Alignment::Left);
  ef.SetBorder(true);
  ef.SetLimitText(0);
  ef.SetPasteLimit(kResultListPasteLimit);
}

}  // namespace

wMain::wMain() {
  Layout();
  CreateControls();
  AddMenuHandlers();
}

wMain::~wMain() = default;

void wMain::Layout() {
  SetBackdrop(p1000x700());
  SetMenuBar(&app::MenuBar1());
  SetFixedSize(1017, 735);
  SetBackColor(kWhite);
  SetTitle("=");
  SetCloseBox(false);
  SetMinimizeBox(true);
}

void wMain::CreateControls() { _CreateControls0(); }

// The controls themselves are members, created in this order with the window; here they get
// their geometry, texts, fonts and colours, and their handlers.
void wMain::_CreateControls0() {
  Canvas1.SetName("Canvas1");
  Canvas1.SetBounds(16, 13, 750, 625);

  tmrMainGameLoopDrop100.Action = [this] { tmrMainGameLoopDrop100_Action(); };

  // Lies one pixel beyond the window's right edge: never seen, yet it takes the keys.
  EditField1.SetName("EditField1");
  EditField1.SetBounds(1018, 479, 130, 22);
  EditField1.SetTextFont("System");
  EditField1.SetTextColor(kBlack);
  EditField1.SetAlignment(fw::Alignment::Left);
  EditField1.SetBorder(true);
  EditField1.SetLimitText(0);
  // A longer paste is emptied by the next tick as it stands, so one character past what the
  // tick keeps does the same and spares the field the rest.
  EditField1.SetPasteLimit(kTypedTextMax + 1);
  EditField1.KeyDown = [this](const std::string& key) { return EditField1_KeyDown(key); };

  const auto C = fw::Alignment::Center;
  const auto L = fw::Alignment::Left;
  stHud1.SetName("stHud1");
  SetLabel(stHud1, 383, 659, 72, 58, "", "Geneva", 48, kBlack, C, false);
  stHud2.SetName("stHud2");
  SetLabel(stHud2, 321, 665, 56, 46, "", "Geneva", 36, fw::RGB(0x33, 0x33, 0x33), C, false);
  stHud3.SetName("stHud3");
  SetLabel(stHud3, 262, 669, 51, 38, "", "Geneva", 28, fw::RGB(0x4C, 0x4C, 0x4C), C, false);
  stHud4.SetName("stHud4");
  SetLabel(stHud4, 214, 673, 40, 29, "", "System", 18, fw::RGB(0x66, 0x66, 0x66), C, false);
  stHud5.SetName("stHud5");
  SetLabel(stHud5, 173, 679, 34, 20, "", "Geneva", 10, fw::RGB(0x7F, 0x7F, 0x7F), C, false);

  efTyped.SetName("efTyped");
  SetResultList(efTyped, 793, 201);
  stWordsTyped.SetName("stWordsTyped");
  SetLabel(stWordsTyped, 793, 177, 197, 20, "Typed 0", "Geneva", 12, kBlack, L, false);
  efMissed.SetName("efMissed");
  SetResultList(efMissed, 793, 398);
  stWordsMissed.SetName("stWordsMissed");
  SetLabel(stWordsMissed, 793, 375, 195, 20, "Missed 0", "Geneva", 12, kBlack, L, false);
  stScore.SetName("stScore");
  SetLabel(stScore, 780, 98, 215, 39, "Score 0", "Geneva", 18, kBlack, C, false);
  stScore.SetVerticallyCentered(true);  // in the middle of the blue bar the backdrop draws behind it
  stWordList.SetName("stWordList");
  SetLabel(stWordList, 782, 25, 213, 55, "", "Geneva", 18, kBlack, C, true);

  tmrPauseAtBeginning.Action = [this] { tmrPauseAtBeginning_Action(); };
  tmrMainGameLoopInfiniteDrop.Action = [this] { tmrMainGameLoopInfiniteDrop_Action(); };
  tmrMainGameLoop10HitBottom.Action = [this] { tmrMainGameLoop10HitBottom_Action(); };

  stGamePlayStyle.SetName("stGamePlayStyle");
  SetLabel(stGamePlayStyle, 772, 593, 235, 48, "-", "Geneva", 18, fw::RGB(0x00, 0x80, 0xFF), C, true);
  stGamePlayStyleHeader.SetName("stGamePlayStyleHeader");
  SetLabel(stGamePlayStyleHeader, 773, 573, 235, 20, "Game Play Style", "Geneva", 14,
           fw::RGB(0x00, 0xFF, 0xFF), C, false);
  stSpecialAlert.SetName("stSpecialAlert");
  SetLabel(stSpecialAlert, 562, 653, 359, 48, "-", "Geneva", 24, fw::RGB(0xFF, 0x00, 0x00), C, false,
           true);

  tmrTimeUp.Action = [this] { tmrTimeUp_Action(); };
  tmrEndGameWithClock.Action = [this] { tmrEndGameWithClock_Action(); };

  cvEndGame.SetName("cvEndGame");
  cvEndGame.SetBackdrop(pRedBall());
  cvEndGame.SetBounds(505, 645, 85, 84);
  cvEndGame.SetVisible(false);
  cvEndGame.SetEnabled(false);
  cvEndGame.MouseDown = [this](int x, int y) { return cvEndGame_MouseDown(x, y); };
  cvEndGame.MouseUp = [this](int x, int y) { cvEndGame_MouseUp(x, y); };
  stEndGame.SetName("stEndGame");
  SetLabel(stEndGame, 521, 665, 57, 43, "End" + fw::EndOfLine() + "Game", "Geneva", 14, kWhite, C, true,
           true);
  stEndGame.SetVisible(false);

  cvPlayAgain.SetName("cvPlayAgain");
  cvPlayAgain.SetBackdrop(pGreenBall());
  cvPlayAgain.SetBounds(920, 635, 87, 84);
  cvPlayAgain.SetVisible(false);
  cvPlayAgain.SetEnabled(false);
  cvPlayAgain.MouseUp = [this](int x, int y) { cvPlayAgain_MouseUp(x, y); };
  cvPlayAgain.MouseDown = [this](int x, int y) { return cvPlayAgain_MouseDown(x, y); };
  stPlayAgain.SetName("stPlayAgain");
  SetLabel(stPlayAgain, 920, 667, 87, 28, "Continue", "Geneva", 14, kWhite, C, true, true);
  stPlayAgain.SetVisible(false);

  tmrMainGameLoopCountdown.Action = [this] { tmrMainGameLoopCountdown_Action(); };
  tmrTimeDown.Action = [this] { tmrTimeDown_Action(); };
}

// Run-time title, style caption, fonts and sizes; once per round, after the list is chosen.
void wMain::mAppearanceUpdate() {
  stWordList.SetTop(fw::Len(stWordList.Text()) < 22 ? 35 : 25);
  SetTitle("Tandrel Typing v1.2");
  stGamePlayStyle.SetText(mGlobals::sGamePlayStyle + fw::EndOfLine() + mGlobals::sDifficulty);
  stSpecialAlert.SetText("");

  const std::int32_t F = mGlobals::iTheFontSize;
  struct Size {
    fw::StaticText* label;
    std::int32_t size;
  };
  const Size sizes[] = {
      {&stEndGame, F + 2},   {&stPlayAgain, F + 2},           {&stSpecialAlert, F + 12},
      {&stGamePlayStyle, F + 6}, {&stGamePlayStyleHeader, F + 2}, {&stWordsMissed, F},
      {&stWordsTyped, F},    {&stScore, F + 6},               {&stWordList, F + 6},
      {&stHud1, F * 4},      {&stHud2, F * 3},                {&stHud3, F + 16},
      {&stHud4, F + 6},      {&stHud5, F - 2},
  };
  for (const Size& s : sizes) {
    s.label->SetTextFont(mGlobals::sTheFont);
    s.label->SetTextSize(s.size);
  }
}

// --- menu items ------------------------------------------------------------------------------

fw::MenuItem* wMain::mMenuItem(const char* name) const {
  fw::MenuBar* bar = GetMenuBar();
  return bar ? bar->Child(name) : nullptr;
}

fw::MenuItem* wMain::HelpMenu() const { return mMenuItem("HelpMenu"); }
fw::MenuItem* wMain::HelpAbout() const { return mMenuItem("HelpAbout"); }
fw::MenuItem* wMain::HelpPreferences() const { return mMenuItem("HelpPreferences"); }
fw::MenuItem* wMain::HelpHelp() const { return mMenuItem("HelpHelp"); }
fw::MenuItem* wMain::FileMenu() const { return mMenuItem("FileMenu"); }
fw::MenuItem* wMain::FileQuit() const { return mMenuItem("FileQuit"); }
fw::MenuItem* wMain::FileEndThisRound() const { return mMenuItem("FileEndThisRound"); }
fw::MenuItem* wMain::FileShowHighScores() const { return mMenuItem("FileShowHighScores"); }
