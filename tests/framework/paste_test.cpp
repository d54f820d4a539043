// Pasting into edit fields: plain text goes in at the caret, a clipboard that offers nothing
// to paste leaves the field as it was, and a text area's paste limit cuts what a paste adds.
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

// The limit counts characters of the field after the paste, the selection it replaces not
// included; a wide character is kept whole or not at all. Typing goes on past it.
TEST_F(PasteTest, APasteLimitCutsWhatAPasteAdds) {
  struct Case {
    const char* name;
    bool unseen;         // laid outside the window, as a game's typing field
    int limit;
    const char* typed;   // typed key by key before the paste
    const char* select;  // keys pressed before the paste
    const char* pasted;
    const char* after;
  };
  const std::string big(200 * 1024, 'x');
  const Case cases[] = {
      {"cut at the limit", false, 5, "ab", "", "cdefgh", "abcde"},
      {"fits whole", false, 5, "ab", "", "cd", "abcd"},
      {"full field takes nothing", false, 5, "abcde", "", "f", "abcde"},
      {"at the caret", false, 5, "abcd", "Home", "xyz", "xabcd"},
      {"a selection makes room", false, 5, "abcde", "Ctrl+A", "1234567", "12345"},
      {"characters, not bytes", false, 3, "a", "", "\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC", "a\xF0\x9F\x98\x80\xC3\xA9"},
      {"no limit", false, 0, "ab", "", "cdefgh", "abcdefgh"},
      {"typed tail of an unseen field counts", true, 5, "abc", "", "defgh", "abcde"},
      {"200 kB", true, 101, "", "", big.c_str(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PasteForm& f = fw::Implicit<PasteForm>();
    if (c.unseen) f.area.SetBounds(1018, 479, 130, 22);
    f.Show();
    f.area.SetPasteLimit(c.limit);
    f.area.SetFocus();
    fw::test::TypeText(f.area, c.typed);
    if (*c.select) fw::test::PressKeys(f, c.select);
    fw::test::SetClipboardText(c.pasted);
    fw::test::PressPaste(f.area);
    const std::string after = c.after ? c.after : std::string(101, 'x');
    EXPECT_EQ(f.area.Text(), after);
    fw::test::TypeText(f.area, "!");
    EXPECT_EQ(fw::Len(f.area.Text()), fw::Len(after) + 1) << "typing is not cut";
    f.Close();
    fw::test::Settle();
  }
}

}  // namespace
