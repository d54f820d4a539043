// The word-list choice and the word-list methods: each names its list and fills the 100 words.
#include "app/mGlobals.h"
#include "framework/app/Application.h"
#include "framework/system/System.h"
#include "framework/text/Strings.h"
#include "game/window/wMain.h"
#include "game/wordlists/WordLists.h"

namespace {

struct Choice {
  const char* selector;  // the start screen's text in mGlobals::sMode
  void (wMain::*method)();
};

// In the order they are tested. Two selectors differ from the name their list shows:
// "Letters and Numbers" and "Anatomy".
constexpr Choice kChoices[] = {
    {"Letters and Numbers", &wMain::mAlphabetAndNumbers},
    {"Three Letter Words", &wMain::mThreeLetterWords},
    {"Numbers", &wMain::mNumbers},
    {"Musical Terms", &wMain::mMusicalTerms},
    {"Letters", &wMain::mLetters},
    {"Words from Nursery Rhymes", &wMain::mNurseryRhymes},
    {"Sports", &wMain::mSports},
    {"Shakespeare", &wMain::mShakespeare},
    {"Science Fiction", &wMain::mScienceFiction},
    {"Animals", &wMain::mAnimals},
    {"Four Letter Words", &wMain::mFourLetterWords},
    {"Fruits and Vegetables", &wMain::mFruitsAndVegetables},
    {"Technology", &wMain::mTechnology},
    {"Anatomy", &wMain::mAnatomy},
    {"Countries", &wMain::mCountries},
};

}  // namespace

void wMain::mSetPracticeMode() {
  for (const Choice& c : kChoices) {
    if (fw::SameText(mGlobals::sMode, c.selector)) {
      (this->*c.method)();
      return;
    }
  }
  // No such list: nothing may run, not even the start pause, while the message shows and
  // the program ends.
  mStopAllTimers();
  fw::MsgBox("Error 190-9");
  if (fw::Application* app = fw::TheApplication()) app->Quit(0);
  Close();
}

void wMain::mCopyWordList(const wordlists::WordList& list) {
  sListName = list.displayName ? list.displayName : "";
  for (int i = 0; i < kSlots; ++i) {
    const char* word = list.words[static_cast<std::size_t>(i)];
    sWordsInPlayWord[static_cast<std::size_t>(i)] = word ? word : "";
  }
}

void wMain::mTemplateForWords() { mCopyWordList(wordlists::TemplateForWords); }
void wMain::mAlphabetAndNumbers() { mCopyWordList(wordlists::AlphabetAndNumbers); }
void wMain::mThreeLetterWords() { mCopyWordList(wordlists::ThreeLetterWords); }
void wMain::mNumbers() { mCopyWordList(wordlists::Numbers); }
void wMain::mMusicalTerms() { mCopyWordList(wordlists::MusicalTerms); }
void wMain::mLetters() { mCopyWordList(wordlists::Letters); }
void wMain::mNurseryRhymes() { mCopyWordList(wordlists::NurseryRhymes); }
void wMain::mSports() { mCopyWordList(wordlists::Sports); }
void wMain::mShakespeare() { mCopyWordList(wordlists::Shakespeare); }
void wMain::mScienceFiction() { mCopyWordList(wordlists::ScienceFiction); }
void wMain::mAnimals() { mCopyWordList(wordlists::Animals); }
void wMain::mFourLetterWords() { mCopyWordList(wordlists::FourLetterWords); }
void wMain::mFruitsAndVegetables() { mCopyWordList(wordlists::FruitsAndVegetables); }
void wMain::mTechnology() { mCopyWordList(wordlists::Technology); }
void wMain::mAnatomy() { mCopyWordList(wordlists::Anatomy); }
void wMain::mCountries() { mCopyWordList(wordlists::Countries); }
