// Appending to a field leaves it as setting its whole text with the addition would: the same
// text, caret, change notices and, for a list in view, the same pixels, also once it scrolls.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

// Twin fields: one is appended to, the other gets its whole text set each time.
class Twins : public fw::Window {
 public:
  fw::EditField appended, rebuilt;
  std::vector<std::string> appendedChanges, rebuiltChanges;  // the text each notice finds

  Twins(bool multiline, bool inView)
      : appended(this, multiline), rebuilt(this, multiline) {
    SetSize(500, 300);
    SetBackColor(fw::RGB(255, 255, 255));
    const int height = multiline ? 150 : 22;
    if (inView) {
      appended.SetBounds(10, 10, 195, height);
      rebuilt.SetBounds(250, 10, 195, height);
    } else {  // as the game lays its typing field
      appended.SetBounds(1018, 479, 130, 22);
      rebuilt.SetBounds(1018, 520, 130, 22);
    }
    for (fw::EditField* f : {&appended, &rebuilt}) {
      f->SetTextFont("Geneva");
      f->SetTextSize(12);
    }
    appended.TextChange = [this] { appendedChanges.push_back(appended.Text()); };
    rebuilt.TextChange = [this] { rebuiltChanges.push_back(rebuilt.Text()); };
  }
};
class LineTwins : public Twins {
 public:
  LineTwins() : Twins(false, true) {}
};
class ListTwins : public Twins {
 public:
  ListTwins() : Twins(true, true) {}
};
class UnseenTwins : public Twins {
 public:
  UnseenTwins() : Twins(true, false) {}
};

struct Case {
  const char* name;
  int limit;                        // 0: none
  std::string typed;                // typed into both first, key by key
  std::vector<std::string> added;  // appended one after another
};

const std::vector<Case> kCases = {
    {"words of a list", 0, "", {"elephant\n", "knee\n", "Saturn\n"}},
    {"after typing", 0, "qj", {"x", "yz\n"}},
    {"line ends of all kinds and tabs", 0, "", {"a\r\nb\rc\n", "d\te\n"}},
    {"wide characters", 0, "\xC3\xA9", {"\xF0\x9F\x98\x80\xC2\xA0!", "\xE2\x80\xA8z"}},
    {"up to the limit", 4, "ab", {"cde", "f"}},
};

template <class W>
void ExpectAppendingAsSettingTheWholeText(bool comparePixels) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    W& w = fw::Implicit<W>();
    w.Show();
    for (fw::EditField* f : {&w.appended, &w.rebuilt}) {
      f->SetLimitText(c.limit);
      f->SetFocus();
      fw::test::TypeText(*f, c.typed);
    }
    for (const std::string& add : c.added) {
      w.appended.AppendText(add);
      w.rebuilt.SetText(w.rebuilt.Text() + add);
      EXPECT_EQ(w.appended.Text(), w.rebuilt.Text());
      EXPECT_EQ(w.appended.SelStart(), w.rebuilt.SelStart());
    }
    EXPECT_EQ(w.appendedChanges, w.rebuiltChanges);
    if (comparePixels) {
      w.appended.SetReadOnly(true);  // no caret in either picture
      w.rebuilt.SetReadOnly(true);
      fw::test::Settle();
      EXPECT_EQ(fw::test::ScreenPixels(w, 10, 10, 195, 150), fw::test::ScreenPixels(w, 250, 10, 195, 150));
    }
    w.Close();
    fw::test::Settle();
  }
}

using EditAppendTest = HeadlessTest;

TEST_F(EditAppendTest, ALineEditAppendsAsSettingItsWholeText) {
  ExpectAppendingAsSettingTheWholeText<LineTwins>(false);
}

TEST_F(EditAppendTest, ATextAreaAppendsAsSettingItsWholeText) {
  ExpectAppendingAsSettingTheWholeText<ListTwins>(true);
}

// What was typed into an unseen area and not yet handed to it comes before the addition.
TEST_F(EditAppendTest, AnUnseenAreaAppendsAfterWhatWasTyped) {
  ExpectAppendingAsSettingTheWholeText<UnseenTwins>(false);
}

// A list longer than its area, grown a line at a time, shows the same lines, scroll bar and
// all, as one whose whole text is set each time.
TEST_F(EditAppendTest, AGrowingListShowsWhatSettingItsWholeTextShows) {
  ListTwins& w = fw::Implicit<ListTwins>();
  w.Show();
  w.appended.SetReadOnly(true);  // no caret in either picture
  w.rebuilt.SetReadOnly(true);
  fw::test::Settle();
  for (int i = 0; i < 40; ++i) {
    const std::string line = "word " + std::to_string(i) + "\n";
    w.appended.AppendText(line);
    w.rebuilt.SetText(w.rebuilt.Text() + line);
    if (i % 7 == 0 || i == 39) {
      fw::test::Settle();
      ASSERT_EQ(fw::test::ScreenPixels(w, 10, 10, 195, 150), fw::test::ScreenPixels(w, 250, 10, 195, 150))
          << "after line " << i;
    }
  }
  EXPECT_EQ(w.appended.Text(), w.rebuilt.Text());
}

}  // namespace
