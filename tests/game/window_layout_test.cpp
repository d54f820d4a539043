// The play window's layout read back from a built window, control by control, as the controls
// report it and as their widgets show it, and its font sizes for an interface font size other
// than the usual 12.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "support/Placement.h"

namespace {

class LayoutTest : public WindowTest {};

constexpr fw::Color kBlack = fw::RGB(0x00, 0x00, 0x00);
constexpr fw::Color kWhite = fw::RGB(0xFF, 0xFF, 0xFF);
constexpr int kNoSize = -1;  // the field keeps the system font's own size

// Picks the checks a row gets: canvases stop after placement and state, and only labels have their
// alignment checked.
enum class Kind { Canvas, Field, Label };

// One expected control as the layout places and styles it; the name labels failure traces.
struct Row {
  const fw::Control* control;
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* text;  // labels and fields
  const char* font;
  int size;
  bool bold;
  fw::Color color;
  fw::Alignment align;  // labels
  bool visible, enabled;
};

// Text of a label or field, found by dynamic_cast; any other control yields an empty string.
std::string TextOf(const fw::Control& c) {
  if (auto* st = dynamic_cast<const fw::StaticText*>(&c)) return st->Text();
  if (auto* ef = dynamic_cast<const fw::EditField*>(&c)) return ef->Text();
  return "";
}

TEST_F(LayoutTest, EveryControlStandsAsLaidOut) {
  wMain w;  // built, not opened: the layout alone
  using A = fw::Alignment;
  const auto C = Kind::Canvas, F = Kind::Field, L = Kind::Label;
  // Built with the platform's own line end, so the expected caption matches on any platform.
  const std::string endGame = "End" + fw::EndOfLine() + "Game";
  // Each row gives left, top, width, height, then text, font, size, bold, colour, alignment,
  // visible and enabled, in Row's order; the ball canvases start hidden and disabled while their
  // captions are hidden but enabled.
  const Row rows[] = {
      {&w.Canvas1, "Canvas1", C, 16, 13, 750, 625, "", "", 0, false, kBlack, A::Default, true, true},
      {&w.EditField1, "EditField1", F, 1018, 479, 130, 22, "", "System", kNoSize, false, kBlack,
       A::Default, true, true},
      {&w.stHud1, "stHud1", L, 383, 659, 72, 58, "", "Geneva", 48, false, kBlack, A::Center, true, true},
      {&w.stHud2, "stHud2", L, 321, 665, 56, 46, "", "Geneva", 36, false, fw::RGB(0x33, 0x33, 0x33),
       A::Center, true, true},
      {&w.stHud3, "stHud3", L, 262, 669, 51, 38, "", "Geneva", 28, false, fw::RGB(0x4C, 0x4C, 0x4C),
       A::Center, true, true},
      {&w.stHud4, "stHud4", L, 214, 673, 40, 29, "", "System", 18, false, fw::RGB(0x66, 0x66, 0x66),
       A::Center, true, true},
      {&w.stHud5, "stHud5", L, 173, 679, 34, 20, "", "Geneva", 10, false, fw::RGB(0x7F, 0x7F, 0x7F),
       A::Center, true, true},
      {&w.efTyped, "efTyped", F, 793, 201, 195, 150, "", "Geneva", 12, false, kBlack, A::Default, true,
       true},
      {&w.stWordsTyped, "stWordsTyped", L, 793, 177, 197, 20, "Typed 0", "Geneva", 12, false, kBlack,
       A::Left, true, true},
      {&w.efMissed, "efMissed", F, 793, 398, 195, 150, "", "Geneva", 12, false, kBlack, A::Default, true,
       true},
      {&w.stWordsMissed, "stWordsMissed", L, 793, 375, 195, 20, "Missed 0", "Geneva", 12, false, kBlack,
       A::Left, true, true},
      {&w.stScore, "stScore", L, 780, 98, 215, 39, "Score 0", "Geneva", 18, false, kBlack, A::Center,
       true, true},
      {&w.stWordList, "stWordList", L, 782, 25, 213, 55, "", "Geneva", 18, false, kBlack, A::Center, true,
       true},
      {&w.stGamePlayStyle, "stGamePlayStyle", L, 772, 593, 235, 48, "-", "Geneva", 18, false,
       fw::RGB(0x00, 0x80, 0xFF), A::Center, true, true},
      {&w.stGamePlayStyleHeader, "stGamePlayStyleHeader", L, 773, 573, 235, 20, "Game Play Style",
       "Geneva", 14, false, fw::RGB(0x00, 0xFF, 0xFF), A::Center, true, true},
      {&w.stSpecialAlert, "stSpecialAlert", L, 562, 653, 359, 48, "-", "Geneva", 24, true,
       fw::RGB(0xFF, 0x00, 0x00), A::Center, true, true},
      {&w.cvEndGame, "cvEndGame", C, 505, 645, 85, 84, "", "", 0, false, kBlack, A::Default, false, false},
      {&w.stEndGame, "stEndGame", L, 521, 665, 57, 43, endGame.c_str(), "Geneva", 14, true, kWhite,
       A::Center, false, true},
      {&w.cvPlayAgain, "cvPlayAgain", C, 920, 635, 87, 84, "", "", 0, false, kBlack, A::Default, false,
       false},
      {&w.stPlayAgain, "stPlayAgain", L, 920, 667, 87, 28, "Continue", "Geneva", 14, true, kWhite,
       A::Center, false, true},
  };

  // The bare layout's size and title; an opened window gets its title set at opening.
  EXPECT_EQ(w.Width(), 1017);
  EXPECT_EQ(w.Height(), 735);
  EXPECT_EQ(w.Title(), "=");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const fw::Control& c = *r.control;
    ExpectPlaced(c, r.name, r.left, r.top, r.width, r.height);
    EXPECT_EQ(c.Visible(), r.visible);
    EXPECT_EQ(c.Enabled(), r.enabled);
    // Canvases carry no text or font, so their rows end with placement, visibility and enabled
    // state.
    if (r.kind == Kind::Canvas) continue;
    EXPECT_EQ(TextOf(c), r.text);
    EXPECT_EQ(c.TextFont(), r.font);
    // A kNoSize row names no size to compare, so only the family the widget shows is checked
    // against the system font's.
    if (r.size != kNoSize) {
      EXPECT_EQ(c.TextSize(), r.size);
      ExpectFontShown(c, r.font, r.size);
    } else {
      EXPECT_EQ(fw::test::ShownBy(c).fontFamily, fw::test::SystemFontFamily());
    }
    EXPECT_EQ(c.Bold(), r.bold);
    // Bold is checked twice: as the control reports it and as its widget draws it.
    EXPECT_EQ(fw::test::ShownBy(c).bold, r.bold);
    EXPECT_EQ(c.TextColor(), r.color);
    if (r.kind == Kind::Label) {
      // Every Label row points at a StaticText, so the static_cast reaches its alignment.
      EXPECT_EQ(static_cast<const fw::StaticText&>(c).TextAlignment(), r.align);
    }
  }
}

// Each label's size follows the interface font size by its own rule; at 12 the rules all give
// the layout's sizes, so only another base size tells a wrong rule apart.
TEST_F(LayoutTest, LabelSizesFollowTheInterfaceFontSize) {
  // At base 20 the rules part: stHud1 expects 48 at 12 and 80 here, four times the base, where
  // adding 36 to the base would give 56; stHud3 expects 28 and 36, the base plus 16.
  mGlobals::sTheFont = "Lucida Grande";
  mGlobals::iTheFontSize = 20;
  wMain& w = Open();
  const struct {
    // Pointers to members let one loop read each label of the opened window.
    fw::StaticText wMain::*label;
    const char* name;
    int size;
  } sizes[] = {
      {&wMain::stEndGame, "stEndGame", 22},
      {&wMain::stPlayAgain, "stPlayAgain", 22},
      {&wMain::stSpecialAlert, "stSpecialAlert", 32},
      {&wMain::stGamePlayStyle, "stGamePlayStyle", 26},
      {&wMain::stGamePlayStyleHeader, "stGamePlayStyleHeader", 22},
      {&wMain::stWordsMissed, "stWordsMissed", 20},
      {&wMain::stWordsTyped, "stWordsTyped", 20},
      {&wMain::stScore, "stScore", 26},
      {&wMain::stWordList, "stWordList", 26},
      {&wMain::stHud1, "stHud1", 80},
      {&wMain::stHud2, "stHud2", 60},
      {&wMain::stHud3, "stHud3", 36},
      {&wMain::stHud4, "stHud4", 26},
      {&wMain::stHud5, "stHud5", 18},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ((w.*s.label).TextSize(), s.size);
    EXPECT_EQ((w.*s.label).TextFont(), "Lucida Grande");
    // Checks what the widget draws as well as what the control reports.
    ExpectFontShown(w.*s.label, "Lucida Grande", s.size);
  }
  // The fields keep their layout fonts.
  EXPECT_EQ(w.efTyped.TextFont(), "Geneva");
  // The result list keeps the layout's Geneva 12 while the labels follow the base size.
  EXPECT_EQ(w.efTyped.TextSize(), 12);
  ExpectFontShown(w.efTyped, "Geneva", 12);
  EXPECT_EQ(w.EditField1.TextFont(), "System");
  // EditField1 names the System font, so its shown family is compared with the platform's system
  // family.
  EXPECT_EQ(fw::test::ShownBy(w.EditField1).fontFamily, fw::test::SystemFontFamily());
}

}  // namespace
