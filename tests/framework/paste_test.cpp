// Pasting into edit fields: plain text goes in at the caret, and a clipboard that offers
// nothing to paste leaves the field as it was.
#include <string>

#include "support/HeadlessTest.h"

namespace {

class PasteForm : public fw::Window {
 public:
  fw::EditField line{this};
  fw::EditField area{this, true};

  PasteForm() {
    SetSize(300, 200);
    line.SetBounds(10, 10, 200, 22);
    area.SetBounds(10, 40, 200, 80);
  }
};

using PasteTest = HeadlessTest;

TEST_F(PasteTest, PasteTakesPlainTextAndNothingElse) {
  PasteForm& f = fw::Implicit<PasteForm>();
  f.Show();
  for (fw::EditField* field : {&f.line, &f.area}) {
    const char* kind = field == &f.line ? "line" : "area";
    field->SetText("ab");
    field->SetFocus();
    field->SetSelStart(1);

    fw::test::SetClipboardWithoutFormats();
    fw::test::PressPaste(*field);
    EXPECT_EQ(field->Text(), "ab") << kind;

    fw::test::SetClipboardText("xé");
    fw::test::PressPaste(*field);
    EXPECT_EQ(field->Text(), "axéb") << kind;
    EXPECT_EQ(field->SelStart(), 3) << kind;
  }
}

}  // namespace
