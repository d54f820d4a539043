// The built-in word lists are hand-kept tables: these checks catch a dropped, shifted, doubled or
// mistyped word, a word a player cannot type, and a wrong display name.
#include "game/wordlists/WordLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using wordlists::WordList;

// Figures one built-in table must match: its display name, the count of distinct words, the
// longest word's length, and chosen slots with their words.
struct ListFacts {
  const char* id;  // test name
  const WordList* list;
  const char* displayName;
  size_t distinct;
  size_t longest;
  std::vector<std::pair<int, const char*>> slots;  // words at known slots
};

// Built once on first call and returned by reference, so the parameterised suite and the plain
// tests below read the same cases.
const std::vector<ListFacts>& AllLists() {
  static const std::vector<ListFacts> lists = {
      {"AlphabetAndNumbers", &wordlists::AlphabetAndNumbers, "Alphabet and Numbers", 38, 1,
       {{0, "a"}, {25, "z"}, {26, "1"}, {34, "9"}, {35, "0"}, {36, "a"}, {61, "z"}, {62, "0"},
        {71, "9"}, {72, "a"}, {97, "z"}, {98, ","}, {99, "."}}},
      {"ThreeLetterWords", &wordlists::ThreeLetterWords, "Three Letter Words", 99, 3,
       {{0, "sit"}, {27, "pan"}, {87, "pan"}, {99, "bop"}}},
      {"Numbers", &wordlists::Numbers, "Numbers", 100, 3, {{0, "100"}, {50, "415"}, {99, "997"}}},
      {"MusicalTerms", &wordlists::MusicalTerms, "Musical Terms", 100, 13,
       {{0, "treble"}, {25, "tamborine"}, {63, "accompaniment"}, {66, "susophone"}, {99, "snare"}}},
      {"Letters", &wordlists::Letters, "Letters", 26, 1,
       {{0, "a"}, {25, "z"}, {26, "a"}, {77, "z"}, {78, "a"}, {99, "v"}}},
      {"NurseryRhymes", &wordlists::NurseryRhymes, "Words from Nursery Rhymes", 95, 8,
       {{0, "Mary"}, {5, "Jack"}, {62, "Jack"}, {9, "over"}, {49, "over"}, {32, "spider"},
        {94, "spider"}, {42, "three"}, {82, "three"}, {69, "water"}, {95, "water"}, {12, "Humpty"},
        {13, "Dumpty"}, {30, "Muffet"}, {37, "mother"}, {39, "cupboard"}, {63, "Jill"},
        {99, "rain"}}},
      {"Sports", &wordlists::Sports, "Sports", 99, 11,
       {{0, "basketball"}, {6, "pass"}, {28, "pass"}, {26, "cheerleader"}, {93, "bleecher"},
        {99, "center"}}},
      {"Shakespeare", &wordlists::Shakespeare, "Shakespeare", 100, 11,
       {{1, "Shakespeare"}, {2, "Comedy"}, {25, "King"}, {33, "Lear"}, {39, "Athens"},
        {45, "1564"}, {46, "1616"}, {84, "discomfited"}, {99, "pen"}}},
      {"ScienceFiction", &wordlists::ScienceFiction, "Science Fiction", 100, 12,
       {{0, "space"}, {18, "AI"}, {33, "2000"}, {38, "UFO"}, {57, "ET"}, {58, "communicator"},
        {71, "wormhole"}, {73, "grok"}, {93, "mech"}}},
      {"Animals", &wordlists::Animals, "Animals", 99, 10,
       {{0, "aardvark"}, {6, "chimpanzee"}, {8, "deer"}, {19, "deer"}, {22, "ox"}, {99, "cougar"}}},
      {"FourLetterWords", &wordlists::FourLetterWords, "Four Letter Words", 100, 4,
       {{0, "four"}, {89, "kyak"}, {99, "teal"}}},
      {"FruitsAndVegetables", &wordlists::FruitsAndVegetables, "Fruits and Vegetables", 99, 12,
       {{0, "artichoke"}, {2, "aubergene"}, {52, "blackcurrant"}, {73, "peach"}, {74, "pear"},
        {75, "peach"}, {99, "jalapeno"}}},
      {"Technology", &wordlists::Technology, "Technology", 100, 11,
       {{0, "computer"}, {6, "x-ray"}, {7, "Internet"}, {15, "CD-ROM"}, {16, "DVD-R"},
        {24, "MP3"}, {77, "WiFi"}, {97, "GPS"}, {99, "listserve"}}},
      {"Anatomy", &wordlists::Anatomy, "Parts of the Body", 100, 14,
       {{0, "skull"}, {46, "abdomin"}, {77, "cardiovascular"}, {99, "mouth"}}},
      {"Countries", &wordlists::Countries, "Countries", 100, 13,
       {{0, "Afghanistan"}, {79, "Latvia"}, {80, "Lao"}, {83, "Liechtenstein"}, {89, "Maldives"},
        {90, "Turkey"}, {99, "Zimbabwe"}}},
  };
  return lists;
}

// Lets gtest name a failing parameter by its id instead of dumping the struct's bytes.
void PrintTo(const ListFacts& f, std::ostream* os) { *os << f.id; }

bool IsWordChar(char c) {
  // The cast to unsigned char keeps isalnum defined for bytes above 127; such a byte should then
  // fail the check.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ',' || c == '.';
}

// ASCII ranges only, so letters outside a to z and digits outside 0 to 9 never count.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasCapital(const std::string& w) {
  return std::any_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A missing word reads as a text no rule accepts, so the checks below fail instead of crashing.
std::string At(const WordList& list, int slot) {
  // The caller gives a slot in range; a null entry becomes "<null>", which fits no word shape
  // checked here.
  const char* w = list.words[slot];
  return w ? w : "<null>";
}

class WordListTest : public ::testing::TestWithParam<ListFacts> {};

TEST_P(WordListTest, MatchesItsStatedFigures) {
  const ListFacts& f = GetParam();
  const WordList& list = *f.list;
  // Asserted first, since EXPECT_STREQ below reads the name.
  ASSERT_NE(list.displayName, nullptr);
  EXPECT_STREQ(list.displayName, f.displayName);

  std::set<std::string> distinct;
  size_t longest = 0;
  // Every entry of the table is checked, not only the ones listed in slots.
  for (size_t i = 0; i < list.words.size(); ++i) {
    const char* w = list.words[i];
    ASSERT_NE(w, nullptr) << "slot " << i;
    const size_t len = std::strlen(w);
    // Every word must be typable: 1 to 14 plain ASCII characters from the allowed set.
    EXPECT_TRUE(len >= 1 && len <= 14) << "slot " << i << " \"" << w << "\"";
    EXPECT_TRUE(std::all_of(w, w + len, IsWordChar)) << "slot " << i << " \"" << w << "\"";
    // Repeats collapse in the set: ThreeLetterWords has "pan" at both 27 and 87, so 100 slots give
    // 99 distinct words.
    distinct.insert(w);
    longest = std::max(longest, len);
  }
  EXPECT_EQ(distinct.size(), f.distinct);
  EXPECT_EQ(longest, f.longest);
  // Each slot listed in the facts must hold exactly that word; other slots are left to
  // EverySlotHoldsTheListsWord.
  for (const auto& [slot, word] : f.slots) EXPECT_STREQ(list.words[slot], word) << "slot " << slot;
}

// The name generator uses each id, so a failure reads as, for example,
// AllLists/WordListTest.MatchesItsStatedFigures/Animals.
INSTANTIATE_TEST_SUITE_P(AllLists, WordListTest, ::testing::ValuesIn(AllLists()),
                         [](const auto& info) { return std::string(info.param.id); });

// The lists as players know them, kept in a data file apart from the game's tables: one
// section per list ("[display name]"), then its words in slot order, separated by blanks.
std::map<std::string, std::vector<std::string>> ReadExpectedLists(const std::string& path) {
  std::map<std::string, std::vector<std::string>> lists;
  // If the file cannot be opened, getline fails at once and an empty map comes back; the size
  // assert in the caller reports that.
  std::ifstream in(path);
  // Stays null until the first section header, so words before any header are dropped.
  std::vector<std::string>* words = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with '#' are skipped.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // operator[] creates the section on first sight; a repeated header appends to the same list
      // rather than starting over.
      words = &lists[line.substr(1, line.size() - 2)];
      continue;
    }
    if (!words) continue;
    std::istringstream row(line);
    // Splits on whitespace, so a word in the file can never contain a blank.
    for (std::string w; row >> w;) words->push_back(w);
  }
  return lists;
}

// A mistyped, moved or swapped word fails here with its list and slot.
TEST(WordLists, EverySlotHoldsTheListsWord) {
  // The directory macro is joined to the file name by literal concatenation at compile time.
  const auto expected = ReadExpectedLists(TANDREL_TEST_DATA_DIR "/game/wordlists.txt");
  ASSERT_EQ(expected.size(), AllLists().size()) << "word-list data file missing or incomplete";
  for (const ListFacts& f : AllLists()) {
    const auto it = expected.find(f.displayName);
    ASSERT_NE(it, expected.end()) << f.displayName;
    const std::vector<std::string>& words = it->second;
    // Each section must hold exactly 100 words, one per slot; a short or long section fails before
    // any slot is compared.
    ASSERT_EQ(words.size(), 100u) << f.displayName;
    for (int k = 0; k < 100; ++k) {
      // At turns a null slot into "<null>", which no file word equals, so the mismatch names list
      // and slot.
      EXPECT_EQ(At(*f.list, k), words[static_cast<std::size_t>(k)]) << f.displayName << ", slot " << k;
    }
  }
}

TEST(WordLists, TemplateIsBlankButNeverNull) {
  // The blank template must carry an empty name and empty strings, not nulls, in every slot.
  EXPECT_STREQ(wordlists::TemplateForWords.displayName, "");
  for (const char* w : wordlists::TemplateForWords.words) {
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, "");
  }
}

// Lists built by a rule: the rule pins every slot, not just a few.
TEST(WordLists, PatternListsFollowTheirRules) {
  for (int k = 0; k < 100; ++k) {
    // Letters cycle a to z: slot 77 gives 77 % 26 = 25, so 'z', and slot 99 gives 21, so 'v', as
    // the stated figures list.
    EXPECT_EQ(At(wordlists::Letters, k), std::string(1, char('a' + k % 26)))
        << "Letters slot " << k;
  }
  // The pieces add to 26 + 10 + 26 + 10 + 26 + 2 = 100. The first digit run goes 1 to 0 and the
  // second 0 to 9, so slot 35 and slot 62 are both "0".
  const std::string alnum = std::string("abcdefghijklmnopqrstuvwxyz") + "1234567890" +
                            "abcdefghijklmnopqrstuvwxyz" + "0123456789" +
                            "abcdefghijklmnopqrstuvwxyz" + ",.";
  ASSERT_EQ(alnum.size(), 100u);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(At(wordlists::AlphabetAndNumbers, k), std::string(1, alnum[k]))
        << "AlphabetAndNumbers slot " << k;
  }
  for (int k = 0; k < 100; ++k) {
    const std::string w = At(wordlists::Numbers, k);
    EXPECT_TRUE(w.size() == 3 && std::all_of(w.begin(), w.end(), IsDigit)) << w;
    if (k > 0) {
      // All entries have three digits, so string order equals numeric order, and strict increase
      // also rules out repeats.
      EXPECT_LT(At(wordlists::Numbers, k - 1), w) << "slot " << k;
    }
  }
  for (int k = 0; k < 100; ++k) {
    const std::string four = At(wordlists::FourLetterWords, k);
    EXPECT_TRUE(four.size() == 4 && std::all_of(four.begin(), four.end(), IsLower)) << four;
    const std::string three = At(wordlists::ThreeLetterWords, k);
    EXPECT_TRUE(three.size() == 3 && std::all_of(three.begin(), three.end(), IsLower)) << three;
  }
}

// Capitals stand only where the lists put them; names keep one capital letter.
TEST(WordLists, CapitalsStandOnlyInTheirSlots) {
  // Shakespeare capitalises slots 0 to 42 plus five later slots, 48 in all; the asserts below
  // guard these hand-typed sets.
  std::set<int> shakespeare;
  for (int k = 0; k <= 42; ++k) shakespeare.insert(k);
  shakespeare.insert({47, 48, 61, 67, 74});
  const std::set<int> scienceFiction = {6,  7,  18, 21, 22, 28, 32, 38, 47, 57, 59, 60, 61,
                                        62, 63, 64, 66, 72, 81, 90, 94, 95, 96, 97, 98, 99};
  const std::set<int> nurseryRhymes = {0, 5, 12, 13, 30, 38, 62, 63};
  std::set<int> every;
  // Every Countries slot must hold a capital.
  for (int k = 0; k < 100; ++k) every.insert(k);
  // An empty set means the list may hold no capital letter in any slot.
  const std::vector<std::pair<const WordList*, std::set<int>>> cases = {
      {&wordlists::Shakespeare, shakespeare},     {&wordlists::ScienceFiction, scienceFiction},
      {&wordlists::NurseryRhymes, nurseryRhymes}, {&wordlists::Countries, every},
      {&wordlists::MusicalTerms, {}},             {&wordlists::Sports, {}},
      {&wordlists::Animals, {}},                  {&wordlists::FruitsAndVegetables, {}},
      {&wordlists::Anatomy, {}},
  };
  ASSERT_EQ(shakespeare.size(), 48u);
  ASSERT_EQ(scienceFiction.size(), 26u);
  for (const auto& [list, capitalised] : cases) {
    SCOPED_TRACE(list->displayName);
    for (int k = 0; k < 100; ++k) {
      // Each slot must hold a capital exactly when it is in the set; a capital elsewhere and a
      // lower-case name both fail.
      EXPECT_EQ(HasCapital(At(*list, k)), capitalised.count(k) == 1) << "slot " << k;
    }
  }
}

// Name cells: a capital letter, then lowercase letters, within the length the list allows.
TEST(WordLists, NameSlotsHaveTheirShape) {
  // Slots that must hold a single name, with the inclusive length range allowed in that list.
  struct NameCells {
    const WordList* list;
    std::vector<int> slots;
    size_t minLen, maxLen;
  };
  const std::vector<NameCells> cases = {
      {&wordlists::NurseryRhymes, {38}, 7, 7},
      {&wordlists::Shakespeare, {0, 3, 24, 26, 27, 28, 29, 31, 32, 34, 38}, 4, 9},
      {&wordlists::ScienceFiction, {72, 81, 90, 94, 95, 96, 97, 98, 99}, 4, 9},
  };
  for (const auto& c : cases) {
    for (int slot : c.slots) {
      const std::string w = At(*c.list, slot);
      SCOPED_TRACE(std::string(c.list->displayName) + " slot " + std::to_string(slot) + " " + w);
      EXPECT_GE(w.size(), c.minLen);
      EXPECT_LE(w.size(), c.maxLen);
      // Asserted before w[0] is read, so an empty word stops the case instead of reading past its
      // end.
      ASSERT_FALSE(w.empty());
      EXPECT_TRUE(w[0] >= 'A' && w[0] <= 'Z');
      // Everything after the first letter must be lower case, so a second capital inside a name
      // fails.
      EXPECT_TRUE(std::all_of(w.begin() + 1, w.end(), IsLower));
    }
  }
}

TEST(WordLists, FoodTechBodyAndCountriesShareNoWord) {
  const WordList* group[] = {&wordlists::FruitsAndVegetables, &wordlists::Technology,
                             &wordlists::Anatomy, &wordlists::Countries};
  // Compares each list against every later one: 4 lists give 6 pairs, each pair checked once.
  for (size_t a = 0; a < 4; ++a) {
    std::set<std::string> words;
    for (int k = 0; k < 100; ++k) words.insert(At(*group[a], k));
    for (size_t b = a + 1; b < 4; ++b) {
      for (int k = 0; k < 100; ++k) {
        const std::string w = At(*group[b], k);
        // Without this skip, a null in two lists would read as a shared "<null>" word.
        if (w == "<null>") continue;  // reported by the per-list check
        EXPECT_EQ(words.count(w), 0u) << w << " in " << group[a]->displayName << " and "
                                      << group[b]->displayName;
      }
    }
  }
}

}  // namespace
