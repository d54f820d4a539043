// The caret position of edit fields counts characters, as the game's strings do.
#include "support/HeadlessTest.h"

namespace {

class Fields : public fw::Window {
 public:
  fw::EditField line{this};
  fw::EditField area{this, true};
  Fields() {
    line.SetBounds(10, 10, 200, 22);
    area.SetBounds(10, 40, 200, 80);
  }
};

class EditSelStartTest : public HeadlessTest {};

TEST_F(EditSelStartTest, PositionsCountCharactersAndAreClamped) {
  Fields w;
  const std::string text = "caf\xC3\xA9 \xF0\x9F\x98\x80!\nnext";  // é, an emoji (two UTF-16 units)
  for (fw::EditField* f : {&w.line, &w.area}) {
    f->SetText(text);
    f->SetSelStart(6);
    EXPECT_EQ(f->SelStart(), 6);  // after the emoji
    f->SetSelStart(0);
    EXPECT_EQ(f->SelStart(), 0);
    f->SetSelStart(-3);
    EXPECT_EQ(f->SelStart(), 0);
  }
  w.area.SetSelStart(1000);
  EXPECT_EQ(w.area.SelStart(), fw::Len(text));
}

TEST_F(EditSelStartTest, SettingATextAreaLeavesTheCaretAtTheEnd) {
  Fields w;
  w.area.SetText("one\ntwo");
  EXPECT_EQ(w.area.SelStart(), 7);
}

}  // namespace
