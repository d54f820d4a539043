// A text area laid outside its window (a game's hidden typing field) is typed into cheaply, but
// it must edit exactly as one in view: the same keys leave the same text, caret and change
// notices, whatever mix of typing and editing, and it shows what was typed once in view.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

class Areas : public fw::Window {
 public:
  fw::EditField seen{this, true};
  fw::EditField unseen{this, true};
  fw::EditField other{this};
  std::vector<std::string> seenChanges, unseenChanges;  // the text each change notice finds

  Areas() {
    SetSize(400, 300);
    seen.SetBounds(10, 10, 200, 80);
    unseen.SetBounds(1018, 479, 130, 22);  // as the game lays its typing field
    other.SetBounds(10, 200, 100, 22);
    seen.TextChange = [this] { seenChanges.push_back(seen.Text()); };
    unseen.TextChange = [this] { unseenChanges.push_back(unseen.Text()); };
  }
};

// One step of a script: typed text (through KeyDown, as the keyboard types it), a key
// combination through Qt's shortcuts, or a call on the field.
struct Step {
  enum Kind { Type, Keys, Paste, SetText, SetSelStart, Limit, ReadOnly } kind;
  std::string arg;
  int n = 0;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

void Apply(Areas& w, fw::EditField& f, const Step& s) {
  switch (s.kind) {
    case Step::Type: fw::test::TypeText(f, s.arg); break;
    case Step::Keys: fw::test::PressKeys(w, s.arg); break;
    case Step::Paste:
      fw::test::SetClipboardText(s.arg);
      fw::test::PressPaste(f);
      break;
    case Step::SetText: f.SetText(s.arg); break;
    case Step::SetSelStart: f.SetSelStart(s.n); break;
    case Step::Limit: f.SetLimitText(s.n); break;
    case Step::ReadOnly: f.SetReadOnly(s.n != 0); break;
  }
}

using EditUnseenTest = HeadlessTest;

TEST_F(EditUnseenTest, AnUnseenAreaEditsAsOneInView) {
  const std::vector<Script> scripts = {
      {"typing", {{Step::Type, "abc"}}},
      {"backspace", {{Step::Type, "abc\b"}, {Step::Type, "d"}}},
      {"caret moved back", {{Step::Type, "abc"}, {Step::Keys, "Left"}, {Step::Type, "x"}}},
      {"selection typed over", {{Step::Type, "abc"}, {Step::Keys, "Shift+Left"}, {Step::Type, "x"}}},
      {"select all", {{Step::Type, "ab"}, {Step::Keys, "Ctrl+A"}, {Step::Type, "xy"}}},
      {"undo", {{Step::Type, "ab"}, {Step::Keys, "Ctrl+Z"}, {Step::Type, "c"}}},
      {"paste", {{Step::Type, "ab"}, {Step::Paste, "zz"}, {Step::Type, "c"}}},
      {"return and tab", {{Step::Type, "ab\rc\td"}}},
      {"set text", {{Step::Type, "ab"}, {Step::SetText, "hello"}, {Step::Type, "!"}}},
      {"caret set", {{Step::Type, "ab"}, {Step::SetSelStart, "", 1}, {Step::Type, "x"}}},
      {"limit", {{Step::Limit, "", 3}, {Step::Type, "abcd"}, {Step::Keys, "Left"}, {Step::Type, "e"}}},
      {"limit set after typing", {{Step::Type, "abcd"}, {Step::Limit, "", 2}, {Step::Type, "e"}}},
      {"read-only", {{Step::Type, "a"}, {Step::ReadOnly, "", 1}, {Step::Type, "bc\b"}}},
      {"wide characters", {{Step::Type, "\xC3\xA9\xF0\x9F\x98\x80\xC2\xA0!"}, {Step::Keys, "Left"}, {Step::Type, "x"}}},
  };
  for (const Script& script : scripts) {
    Areas& w = fw::Implicit<Areas>();
    w.Show();
    std::vector<std::string> texts[2];
    int caret[2] = {};
    fw::EditField* fields[2] = {&w.seen, &w.unseen};
    for (int i = 0; i < 2; ++i) {
      fw::EditField& f = *fields[i];
      f.SetFocus();
      for (const Step& s : script.steps) {
        Apply(w, f, s);
        texts[i].push_back(f.Text());  // read as the game reads it, between keys
      }
      caret[i] = f.SelStart();
    }
    EXPECT_EQ(texts[1], texts[0]) << script.name;
    EXPECT_EQ(caret[1], caret[0]) << script.name;
    EXPECT_EQ(w.unseenChanges, w.seenChanges) << script.name;
    if (std::string(script.name) == "backspace") {
      EXPECT_EQ(w.seenChanges, (std::vector<std::string>{"a", "ab", "abc", "ab", "abd"}));
    }
    w.Close();
    fw::test::Settle();
  }
}

// A key the field's KeyDown swallows never reaches the area, seen or not.
TEST_F(EditUnseenTest, SwallowedKeysStayOut) {
  Areas& w = fw::Implicit<Areas>();
  w.Show();
  for (fw::EditField* f : {&w.seen, &w.unseen}) {
    f->KeyDown = [](const std::string& key) { return key == "q"; };
    f->SetFocus();
    fw::test::TypeText(*f, "aqbq");
    EXPECT_EQ(f->Text(), "ab");
  }
  EXPECT_EQ(w.unseenChanges, (std::vector<std::string>{"a", "ab"}));
  EXPECT_EQ(w.seenChanges, w.unseenChanges);
}

// Brought into view, the area shows what was typed while it was unseen.
TEST_F(EditUnseenTest, ComingIntoViewShowsWhatWasTyped) {
  Areas& w = fw::Implicit<Areas>();
  w.Show();
  w.seen.SetFocus();
  fw::test::TypeText(w.seen, "typed");
  w.seen.SetReadOnly(true);  // no caret in either picture
  w.other.SetFocus();
  fw::test::Settle();
  const std::vector<fw::Color> expected = fw::test::WindowPixels(w, 10, 10, 200, 80);

  w.seen.SetVisible(false);
  w.unseen.SetFocus();
  fw::test::TypeText(w.unseen, "typed");
  w.unseen.SetReadOnly(true);
  w.other.SetFocus();
  w.unseen.SetBounds(10, 10, 200, 80);
  fw::test::Settle();
  EXPECT_EQ(fw::test::WindowPixels(w, 10, 10, 200, 80), expected);
  EXPECT_EQ(w.unseen.Text(), "typed");
}

}  // namespace
