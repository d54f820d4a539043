// The word-list choice: each selector, in any letter case, loads its own list and name.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowFixture.h"
#include "game/wordlists/WordLists.h"

namespace {

// Adds nothing to WindowTest; the separate name groups the word-list checks under one suite.
class WordListChoiceTest : public WindowTest {};

// One case per selector: the mode text as set before the window opens, the name the window must
// show, and the table whose words must fill its slots.
struct Selector {
  const char* typed;  // as the start screen might write it, letter case varied
  const char* shown;
  const wordlists::WordList* list;
};

// The typed text need not match the shown name: "anatomy" must show "Parts of the Body" and
// "letters and numbers" must show "Alphabet and Numbers".
const Selector kSelectors[] = {
    {"letters and numbers", "Alphabet and Numbers", &wordlists::AlphabetAndNumbers},
    {"THREE LETTER WORDS", "Three Letter Words", &wordlists::ThreeLetterWords},
    {"Numbers", "Numbers", &wordlists::Numbers},
    {"musical Terms", "Musical Terms", &wordlists::MusicalTerms},
    {"LETTERS", "Letters", &wordlists::Letters},
    {"Words From Nursery Rhymes", "Words from Nursery Rhymes", &wordlists::NurseryRhymes},
    {"sports", "Sports", &wordlists::Sports},
    {"ShakeSpeare", "Shakespeare", &wordlists::Shakespeare},
    {"science fiction", "Science Fiction", &wordlists::ScienceFiction},
    {"aNIMALS", "Animals", &wordlists::Animals},
    {"Four letter words", "Four Letter Words", &wordlists::FourLetterWords},
    {"fruits and vegetables", "Fruits and Vegetables", &wordlists::FruitsAndVegetables},
    {"TECHNOLOGY", "Technology", &wordlists::Technology},
    {"anatomy", "Parts of the Body", &wordlists::Anatomy},
    {"Countries", "Countries", &wordlists::Countries},
};

TEST_F(WordListChoiceTest, EverySelectorLoadsItsListAndName) {
  for (const Selector& s : kSelectors) {
    // Reset for each selector, so each window opens from fresh state and reads only this case's
    // mode.
    fw::test::Reset();
    mGlobals::sMode = s.typed;
    wMain& w = Open();
    SCOPED_TRACE(s.typed);
    EXPECT_EQ(w.sListName, s.shown);
    EXPECT_EQ(w.stWordList.Text(), s.shown);
    // Long names (22 characters or more) sit higher to fit two lines.
    EXPECT_EQ(w.stWordList.Top(), std::strlen(s.shown) < 22 ? 35 : 25);
    // Slot i must hold word i of the list, in order, and every slot starts unused at height 0.
    for (int i = 0; i < wMain::kSlots; ++i) {
      ASSERT_EQ(w.sWordsInPlayWord[i], s.list->words[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(w.sWordsInPlayStatus[i], "</unused>");
      EXPECT_EQ(w.sWordsInPlayY[i], 0);
    }
    // An accepted selector must load without recording any message.
    EXPECT_TRUE(fw::test::Recorded().messages.empty());
  }
}

TEST_F(WordListChoiceTest, ALaterListReplacesEveryWordAndTheTemplateIsBlank) {
  mGlobals::sMode = "Animals";
  wMain& w = Open();
  // Copies the horizontal positions, which the last check expects to stay as they were after both
  // list changes.
  const auto xs = w.sWordsInPlayX;
  w.mThreeLetterWords();
  EXPECT_EQ(w.sListName, "Three Letter Words");
  // Slots 27 and 87 both hold "pan", so a repeated word in a table is loaded twice.
  EXPECT_EQ(w.sWordsInPlayWord[27], "pan");
  EXPECT_EQ(w.sWordsInPlayWord[87], "pan");
  w.mTemplateForWords();
  EXPECT_EQ(w.sListName, "");
  for (const std::string& word : w.sWordsInPlayWord) EXPECT_EQ(word, "");
  EXPECT_EQ(w.sWordsInPlayX, xs);
}

// Every word the player is shown can be typed: 1 to 14 characters of letters, digits, "-",
// "," and ".".
TEST_F(WordListChoiceTest, EveryWordCanBeTyped) {
  for (const Selector& s : kSelectors) {
    for (const char* word : s.list->words) {
      ASSERT_NE(word, nullptr) << s.shown;
      const std::string text = word;
      EXPECT_GE(text.size(), 1u) << s.shown;
      EXPECT_LE(text.size(), 14u) << s.shown << ": " << text;
      for (char ch : text) {
        // Plain ASCII ranges rather than a locale-aware test, so only these characters pass.
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        (ch >= '0' && ch <= '9') || ch == '-' || ch == ',' || ch == '.';
        EXPECT_TRUE(ok) << s.shown << ": " << text;
      }
    }
  }
}

}  // namespace
