// Controls as the mouse and the keyboard reach them: where a click lands, where Tab goes.
#include <string>

#include "support/HeadlessTest.h"

namespace {

class Panel : public fw::Window {
 public:
  fw::GroupBox group{this};
  fw::RadioButton rdEasy{this, &group};
  fw::RadioButton rdHard{this, &group};
  fw::CheckBox chSound{this};
  fw::BevelButton listA{this};
  fw::BevelButton listB{this};
  std::string log;

  Panel() {
    SetSize(795, 475);
    group.SetBounds(506, 104, 160, 118);
    rdEasy.SetBounds(515, 127, 140, 30);
    rdHard.SetBounds(515, 190, 140, 30);
    rdEasy.SetCaption(" Easy");
    rdHard.SetCaption(" Hard");
    rdEasy.Action = [this] { log += "easy "; };
    rdHard.Action = [this] { log += "hard "; };
    chSound.SetBounds(55, 36, 172, 20);
    chSound.SetCaption("Sound");
    chSound.Action = [this] { log += chSound.Value() ? "on " : "off "; };
    listA.SetBounds(49, 237, 227, 31);
    listB.SetBounds(281, 237, 227, 31);
    listA.SetCaption("Letters");
    listB.SetCaption("Nursery Rhymes");
    listA.Action = [this] { log += "listA "; };
    listB.Action = [this] { log += "listB "; };
  }
};

using ControlInputTest = HeadlessTest;

TEST_F(ControlInputTest, RadioButtonsAndCheckBoxesTakeAClickAnywhereInTheirArea) {
  struct Case {
    int x, y;
    const char* expected;
  };
  const Case cases[] = {
      {585, 205, "hard "},  // right of the caption
      {653, 218, "hard "},  // bottom right corner
      {516, 191, "hard "},  // top left corner
      {600, 140, "easy "},  // right of the caption, in the other button
      {660, 205, ""},       // in the group box, beside the buttons
      {200, 46, "on "},     // far right of the check box's caption
      {225, 54, "off "},    // its bottom right corner, once more
  };
  Panel& p = fw::Implicit<Panel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    p.log.clear();
    fw::test::ClickAt(p, c.x, c.y);
    EXPECT_EQ(p.log, c.expected);
  }
  EXPECT_TRUE(p.rdEasy.Value());
  EXPECT_FALSE(p.rdHard.Value());
  EXPECT_FALSE(p.chSound.Value());
}

TEST_F(ControlInputTest, BevelButtonsNeverTakeTheKeyboardFocus) {
  Panel& p = fw::Implicit<Panel>();
  for (int tabs = 1; tabs <= 6; ++tabs) {
    fw::test::PressKeys(p, "Tab");
    fw::test::PressKeys(p, "Space");
  }
  EXPECT_EQ(p.log.find("list"), std::string::npos) << p.log;

  // The mouse still pushes them.
  p.log.clear();
  fw::test::ClickAt(p, 100, 250);
  EXPECT_EQ(p.log, "listA ");
}

}  // namespace
