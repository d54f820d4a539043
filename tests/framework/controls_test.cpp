// Controls driven as a user drives them: typing, clicking, radio groups, canvases.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

class Form : public fw::Window {
 public:
  fw::EditField line{this};
  fw::EditField area{this, true};
  fw::PushButton ok{this};
  fw::StaticText label{this};
  fw::GroupBox group{this};
  fw::RadioButton rdA{this}, rdB{this}, rdC{this};
  fw::RadioButton rdX{this, &group}, rdY{this, &group};
  fw::CheckBox check{this};
  fw::Canvas canvas{this};
  fw::StaticText caption{this, &canvas};
  std::string log;

  Form() {
    SetSize(600, 400);
    line.SetBounds(10, 10, 200, 22);
    area.SetBounds(10, 40, 200, 80);
    ok.SetBounds(220, 10, 80, 24);
    ok.SetDefault(true);
    ok.Action = [this] { log += "ok "; };
    group.SetBounds(300, 100, 200, 100);
    rdX.SetBounds(310, 120, 100, 20);
    rdY.SetBounds(310, 150, 100, 20);
    for (auto* r : {&rdA, &rdB, &rdC, &rdX, &rdY}) r->Action = [this, r] { log += r->Caption() + " "; };
    rdA.SetCaption("A");
    rdB.SetCaption("B");
    rdC.SetCaption("C");
    rdX.SetCaption("X");
    rdY.SetCaption("Y");
    check.Action = [this] { log += check.Value() ? "checked " : "unchecked "; };
    canvas.SetBounds(100, 250, 87, 84);
    caption.SetBounds(100, 282, 87, 28);
  }
};

using ControlsTest = HeadlessTest;

TEST_F(ControlsTest, KeyDownSeesEveryKeyFirstAndMaySwallowIt) {
  Form& f = fw::Implicit<Form>();
  std::vector<std::string> keys;
  f.line.KeyDown = [&](const std::string& k) {
    keys.push_back(k);
    return k == "x";
  };
  fw::test::TypeText(f.line, "axé\b");
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "x", "é", "\b"}));
  EXPECT_EQ(f.line.Text(), "a");  // x swallowed, é typed then erased by the backspace

  f.line.SetLimitText(3);
  fw::test::TypeText(f.line, "bcdef");
  EXPECT_EQ(f.line.Text(), "abc");

  f.line.SetReadOnly(true);
  fw::test::TypeText(f.line, "z");
  EXPECT_EQ(f.line.Text(), "abc");
  EXPECT_EQ(keys.back(), "z");  // a read-only field still reports its keys
}

TEST_F(ControlsTest, LengthLimitCountsCharactersAndNeverSplitsOne) {
  // Characters beyond the Basic Multilingual Plane take two UTF-16 units in Qt; the limit is
  // in characters, as Len counts them, and a character never goes in by half.
  Form& f = fw::Implicit<Form>();
  for (fw::EditField* field : {&f.line, &f.area}) {
    SCOPED_TRACE(field == &f.line ? "line" : "area");
    field->SetLimitText(3);
    fw::test::TypeText(*field, "a\U0001F600b\U0001F600c");
    EXPECT_EQ(field->Text(), "a\U0001F600b");
    EXPECT_EQ(fw::Len(field->Text()), 3);

    field->SetText("");
    fw::test::TypeText(*field, "ab\U0001F600");
    EXPECT_EQ(field->Text(), "ab\U0001F600");

    field->SetLimitText(2);  // a tighter limit cuts between characters
    EXPECT_EQ(field->Text(), "ab");
    field->SetText("\U0001F600\U0001F600\U0001F600");
    EXPECT_EQ(field->Text(), "\U0001F600\U0001F600");
  }
  // A full line refuses a key typed in its middle rather than losing its last character.
  f.line.SetSelStart(1);
  fw::test::TypeText(f.line, "x");
  EXPECT_EQ(f.line.Text(), "\U0001F600\U0001F600");
}

TEST_F(ControlsTest, ReturnPushesTheDefaultButtonExceptInATextArea) {
  Form& f = fw::Implicit<Form>();
  fw::test::PressReturn(f.line);
  EXPECT_EQ(f.log, "ok ");
  fw::test::TypeText(f.area, "one\rtwo");
  EXPECT_EQ(f.area.Text(), "one\ntwo");
  EXPECT_EQ(f.log, "ok ");

  f.line.KeyDown = [](const std::string& k) { return k == "\r"; };  // swallowed: no default
  fw::test::PressReturn(f.line);
  EXPECT_EQ(f.log, "ok ");

  f.ok.SetEnabled(false);
  fw::test::Push(f.ok);
  f.ok.SetEnabled(true);
  f.ok.SetVisible(false);
  fw::test::Push(f.ok);
  EXPECT_EQ(f.log, "ok ");  // nobody can click a disabled or hidden button
}

TEST_F(ControlsTest, TextChangeAndFocus) {
  Form& f = fw::Implicit<Form>();
  int changes = 0;
  f.area.TextChange = [&] { ++changes; };
  fw::test::TypeText(f.area, "ab");
  EXPECT_EQ(changes, 2);
  f.area.SetFocus();
  EXPECT_TRUE(f.area.HasFocus());
  EXPECT_FALSE(f.line.HasFocus());
  f.line.SetFocus();
  EXPECT_TRUE(f.line.HasFocus());
}

TEST_F(ControlsTest, RadioButtonsAreExclusiveWithinTheirParent) {
  Form& f = fw::Implicit<Form>();
  f.rdA.SetValue(true);
  f.rdX.SetValue(true);
  EXPECT_EQ(f.log, "");  // SetValue runs no action
  fw::test::Push(f.rdB);
  EXPECT_EQ(f.log, "B ");
  EXPECT_FALSE(f.rdA.Value());
  EXPECT_TRUE(f.rdB.Value());
  EXPECT_TRUE(f.rdX.Value());  // another parent, another group
  fw::test::Push(f.rdY);
  EXPECT_FALSE(f.rdX.Value());
  EXPECT_TRUE(f.rdB.Value());
  f.rdB.SetValue(false);
  EXPECT_FALSE(f.rdA.Value() || f.rdB.Value() || f.rdC.Value());

  f.check.SetValue(true);
  EXPECT_EQ(f.log, "B Y ");
  fw::test::Push(f.check);
  EXPECT_EQ(f.log, "B Y unchecked ");
}

TEST_F(ControlsTest, TextAttributesReadBackExactly) {
  Form& f = fw::Implicit<Form>();
  for (fw::Color c : {fw::RGB(255, 0, 0), fw::RGB(51, 51, 51), fw::RGB(127, 127, 127), fw::RGB(1, 2, 3)}) {
    f.label.SetTextColor(c);
    EXPECT_EQ(f.label.TextColor(), c);
    f.line.SetTextColor(c);
    EXPECT_EQ(f.line.TextColor(), c);
  }
  f.label.SetTextFont("Geneva");
  f.label.SetTextSize(48);
  f.label.SetBold(true);
  f.label.SetAlignment(fw::Alignment::Center);
  f.label.SetText("</nil>");
  EXPECT_EQ(f.label.TextFont(), "Geneva");
  EXPECT_EQ(f.label.TextSize(), 48);
  EXPECT_TRUE(f.label.Bold());
  EXPECT_EQ(f.label.TextAlignment(), fw::Alignment::Center);
  EXPECT_EQ(f.label.Text(), "</nil>");
}

// Place, size and font reach the widget of every kind of control, also of one inside a group
// box (a child widget, placed relative to the box) and of one laid on a canvas (a widget of
// the window, above the canvas); moving the parent moves them along on the screen too.
TEST_F(ControlsTest, EveryKindOfControlShowsItsPlaceAndFont) {
  Form& f = fw::Implicit<Form>();
  const struct {
    fw::Control* control;
    const char* name;
    int left, top, width, height;
    const char* font;
    int size;
    bool bold, underline;
  } rows[] = {
      {&f.line, "line edit", 12, 14, 150, 24, "Geneva", 13, false, false},
      {&f.area, "text area", 15, 45, 190, 70, "Lucida Grande", 11, true, false},
      {&f.ok, "push button", 221, 12, 77, 26, "Geneva", 14, true, false},
      {&f.label, "label", 30, 130, 90, 40, "Arial", 36, false, true},
      {&f.group, "group box", 302, 98, 190, 120, "Geneva", 12, false, false},
      {&f.rdX, "radio button in a group box", 311, 125, 95, 21, "System", 15, false, false},
      {&f.check, "check box", 20, 180, 120, 22, "Helvetica", 10, true, false},
      {&f.canvas, "canvas", 100, 250, 87, 84, "Geneva", 12, false, false},
      {&f.caption, "label on a canvas", 104, 283, 80, 27, "Geneva", 14, true, false},
  };
  for (const auto& r : rows) {
    r.control->SetBounds(r.left, r.top, r.width, r.height);
    r.control->SetTextFont(r.font);
    r.control->SetTextSize(r.size);
    r.control->SetBold(r.bold);
    r.control->SetUnderline(r.underline);
  }
  auto expectShown = [](const auto& r, int dx, int dy) {
    const fw::test::Shown shown = fw::test::ShownBy(*r.control);
    EXPECT_EQ(shown.left, r.left + dx);
    EXPECT_EQ(shown.top, r.top + dy);
    EXPECT_EQ(shown.width, r.width);
    EXPECT_EQ(shown.height, r.height);
    EXPECT_EQ(shown.fontFamily, std::string(r.font) == "System" ? fw::test::SystemFontFamily() : r.font);
    EXPECT_EQ(shown.pixelSize, r.size);
    EXPECT_EQ(shown.bold, r.bold);
    EXPECT_EQ(shown.underline, r.underline);
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    expectShown(r, 0, 0);
  }

  f.group.SetLeft(f.group.Left() + 20);
  f.canvas.SetTop(f.canvas.Top() + 30);
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.name) + ", parent moved");
    const bool inGroup = r.control == &f.group || r.control == &f.rdX;
    const bool onCanvas = r.control == &f.canvas || r.control == &f.caption;
    expectShown(r, inGroup ? 20 : 0, onCanvas ? 30 : 0);
  }
}

TEST_F(ControlsTest, CanvasMouseAndAChildLabelInWindowCoordinates) {
  Form& f = fw::Implicit<Form>();
  EXPECT_EQ(f.caption.Left(), 100);
  EXPECT_EQ(f.caption.Top(), 282);
  std::string events;
  bool wantUp = false;
  f.canvas.MouseDown = [&](int x, int y) {
    events += "down" + std::to_string(x) + "," + std::to_string(y) + " ";
    return wantUp;
  };
  f.canvas.MouseUp = [&](int, int) { events += "up "; };
  f.canvas.MouseEnter = [&] { events += "enter "; };
  f.canvas.MouseExit = [&] { events += "exit "; };

  fw::test::Click(f.canvas, 5, 6);
  wantUp = true;
  fw::test::Click(f.canvas, 7, 8);
  fw::test::Hover(f.canvas, true);
  fw::test::Hover(f.canvas, false);
  EXPECT_EQ(events, "down5,6 down7,8 up enter exit ");

  events.clear();
  f.canvas.SetEnabled(false);
  fw::test::Click(f.canvas);
  EXPECT_EQ(events, "");

  f.canvas.SetEnabled(true);
  f.canvas.SetBounds(120, 250, 87, 84);  // the label moves with its canvas
  EXPECT_EQ(f.caption.Left(), 120);
  EXPECT_EQ(fw::test::ShownBy(f.caption).left, 120);
}

// A control laid on a canvas that reaches past the canvas's edge shows whole, and it still
// hides with its canvas.
class BallForm : public fw::Window {
 public:
  fw::Canvas ball{this};
  fw::Canvas patch{this, &ball};

  BallForm() {
    SetSize(300, 200);
    SetBackColor(fw::RGB(255, 255, 255));
    ball.SetBounds(50, 50, 100, 100);
    patch.SetBounds(120, 60, 80, 30);  // 50 pixels beyond the ball's right edge
    fw::Graphics& g = patch.GetGraphics();
    g.SetForeColor(fw::RGB(255, 0, 0));
    g.FillRect(0, 0, 80, 30);
  }
};

TEST_F(ControlsTest, AControlOnACanvasShowsWholeAndFollowsItsCanvas) {
  BallForm& f = fw::Implicit<BallForm>();
  const fw::Color red = fw::RGB(255, 0, 0), white = fw::RGB(255, 255, 255);
  EXPECT_EQ(fw::test::WindowPixel(f, 125, 65), red);  // on the ball
  EXPECT_EQ(fw::test::WindowPixel(f, 195, 85), red);  // past its edge

  f.ball.SetVisible(false);
  EXPECT_EQ(fw::test::WindowPixel(f, 125, 65), white);
  EXPECT_TRUE(f.patch.Visible());  // its own setting is kept
  f.ball.SetVisible(true);
  EXPECT_EQ(fw::test::WindowPixel(f, 195, 85), red);

  f.ball.SetEnabled(false);
  EXPECT_TRUE(f.patch.Enabled());
  f.patch.SetBounds(60, 60, 80, 30);
  EXPECT_EQ(f.patch.Left(), 60);
  f.ball.SetBounds(70, 50, 100, 100);  // moves with its canvas
  EXPECT_EQ(f.patch.Left(), 80);
  EXPECT_EQ(fw::test::ShownBy(f.patch).left, 80);
  EXPECT_EQ(fw::test::WindowPixel(f, 85, 65), red);
}

}  // namespace
