#pragma once
// The built-in word lists: each a display name and 100 words in slot order. The game window's
// word-list methods copy one of them into the words-in-play table.
#include <array>

namespace wordlists {

struct WordList {
  const char* displayName;
  std::array<const char*, 100> words;
};

extern const WordList TemplateForWords;  // the blank template: "" everywhere, used by nothing
extern const WordList AlphabetAndNumbers;
extern const WordList ThreeLetterWords;
extern const WordList Numbers;
extern const WordList MusicalTerms;
extern const WordList Letters;
extern const WordList NurseryRhymes;
extern const WordList Sports;
extern const WordList Shakespeare;
extern const WordList ScienceFiction;
extern const WordList Animals;
extern const WordList FourLetterWords;
extern const WordList FruitsAndVegetables;
extern const WordList Technology;
extern const WordList Anatomy;
extern const WordList Countries;

}  // namespace wordlists
