// Pastes into the round's text fields: the hidden typing field and the two result lists take
// only as much of a paste as the game can use, so that no paste makes later keys slow.
#include <string>

#include "loop_fixture.h"

namespace {

using RoundPasteTest = LoopTest;

void Paste(fw::EditField& field, const std::string& text) {
  field.SetFocus();
  fw::test::SetClipboardText(text);
  fw::test::PressPaste(field);
}

// The tick empties a typing field of more than 100 characters, so a long paste scores
// nothing, cut or not; cut, it stays just long enough to be emptied.
TEST_F(RoundPasteTest, ALongPasteIntoTheTypingFieldIsCutAndEmptiedByTheNextTick) {
  wMain& w = OpenHeld();
  PutOnScreen(w, 0, "cat", 100, 50);
  std::string words;
  while (words.size() < 200 * 1024) words += "cat ";

  Paste(w.EditField1, words);
  EXPECT_LE(fw::Len(w.EditField1.Text()), 101);
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.iTyped, 0);
  EXPECT_EQ(w.EditField1.Text(), "");

  // A short paste is a player's typing like any other.
  Paste(w.EditField1, "ca");
  fw::test::TypeText(w.EditField1, "t");
  w.tmrMainGameLoopInfiniteDrop_Action();
  EXPECT_EQ(w.iTyped, 1);
}

// One long line pasted into a result list used to make every later key there lay the whole
// line out again, for seconds each. The paste is cut; typing, undo and redo work on what is
// left, and the game goes on listing its words.
TEST_F(RoundPasteTest, ALongLinePastedIntoAResultListIsCut) {
  wMain& w = OpenHeld();
  const std::string eol = fw::EndOfLine();
  const std::string line(200 * 1024, 'x');
  for (fw::EditField* list : {&w.efTyped, &w.efMissed}) {
    SCOPED_TRACE(list->Name());
    list->SetText("cat" + eol);

    Paste(*list, line);
    const std::string pasted = list->Text();
    EXPECT_LE(fw::Len(pasted), 10000);
    EXPECT_EQ(pasted.substr(0, 4), "cat" + eol);

    fw::test::PressKeys(w, "Ctrl+Z");
    EXPECT_EQ(list->Text(), "cat" + eol);
    fw::test::PressKeys(w, "Ctrl+Shift+Z");
    EXPECT_EQ(list->Text(), pasted);
    fw::test::TypeText(*list, "ab");
    EXPECT_EQ(list->Text(), pasted + "ab");
  }

  PutOnScreen(w, 0, "dog", 100, 50);
  w.EditField1.SetText("dog");
  w.tmrMainGameLoopInfiniteDrop_Action();
  const std::string typed = w.efTyped.Text();
  EXPECT_EQ(typed.substr(typed.size() - 3 - eol.size()), "dog" + eol);
}

}  // namespace
