#pragma once
// The play window: one instance per round. It owns the whole state of the round in progress
// (the words-in-play table, counters, score, difficulty values, clock and flags), its layout,
// the start pause, the clocks, the typed-key ticker, the difficulty ladder and the word-list
// choice. The 150 ms game-loop ticks are methods of this class too (src/game/loop/).
//
// Members are public so that the game loop's handlers and the tests reach them by name.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Controls.h"
#include "framework/Menu.h"
#include "framework/System.h"
#include "framework/Timer.h"
#include "framework/Window.h"

namespace wordlists {
struct WordList;
}

class wMain : public fw::Window {
 public:
  wMain();
  ~wMain() override;

  // --- markers of the words-in-play table --------------------------------------------------
  static constexpr const char* kWordNil = "</nil>";            // an empty slot
  static constexpr const char* kStatusUnused = "</unused>";    // waits to be spawned
  static constexpr const char* kStatusOnscreen = "</onscreen>";  // falling on the play field
  static constexpr const char* kStatusUsed = "</used>";        // typed or reached the bottom
  static constexpr int kSlots = 100;
  // Each tick empties the typing field once it holds more than this many characters.
  static constexpr int kTypedTextMax = 100;

  // --- the round's state, in declaration order ---------------------------------------------
  std::array<std::string, kSlots> sWordsInPlayWord;   // 1: word column
  std::array<std::int32_t, kSlots> sWordsInPlayX{};   // 2: x (left end of the text), pixels
  std::array<std::int32_t, kSlots> sWordsInPlayY{};   // 3: y (text baseline), pixels
  std::int32_t iSpeed = 0;                            // 4: fall step per tick, pixels
  std::int32_t iTyped = 0;                            // 5
  std::int32_t iMissed = 0;                           // 6
  std::int32_t iScore = 0;                            // 7: may be negative
  bool bSpeak = false;                                // 8
  std::string sListName;                              // 9: display name of the word list
  std::int32_t iPause = 0;                            // 10: ticks of the start pause
  std::unique_ptr<fw::Random> rRandom;                // 11: the round's generator
  std::array<std::string, kSlots> sWordsInPlayStatus; // 12: state column
  std::int32_t iUpper = 0;                            // 13: upper bound of the spawn draw
  std::int32_t iLower = 0;                            // 14: lower bound of the spawn draw
  bool bNotAllUsed = false;                           // 15
  std::int32_t iHours = 0;                            // 16
  std::int32_t iMinutes = 0;                          // 17
  std::int32_t iSeconds = 0;                          // 18
  bool bShowClockUp = false;                          // 19
  std::string sTime;                                  // 20: the clock's last text
  bool bGameOver = false;                             // 21
  std::int32_t iWordsInPlayPreviousXPos = 0;          // 22
  bool bShowClockDown = false;                        // 23

  // --- controls and timers, in creation order (later ones lie on top) ----------------------
  fw::Canvas Canvas1{this};                                               // play field
  fw::Timer tmrMainGameLoopDrop100{this, 150, fw::Timer::ModeOff};
  fw::EditField EditField1{this, true};                                   // hidden typing field
  fw::StaticText stHud1{this};                                            // newest typed key
  fw::StaticText stHud2{this};
  fw::StaticText stHud3{this};
  fw::StaticText stHud4{this};
  fw::StaticText stHud5{this};                                            // oldest typed key
  fw::EditField efTyped{this, true};
  fw::StaticText stWordsTyped{this};
  fw::EditField efMissed{this, true};
  fw::StaticText stWordsMissed{this};
  fw::StaticText stScore{this};
  fw::StaticText stWordList{this};
  fw::Timer tmrPauseAtBeginning{this, 1000, fw::Timer::ModeMultiple};     // runs from the start
  fw::Timer tmrMainGameLoopInfiniteDrop{this, 150, fw::Timer::ModeOff};
  fw::Timer tmrMainGameLoop10HitBottom{this, 150, fw::Timer::ModeOff};
  fw::StaticText stGamePlayStyle{this};
  fw::StaticText stGamePlayStyleHeader{this};
  fw::StaticText stSpecialAlert{this};                                    // clocks, "Game Over"
  fw::Timer tmrTimeUp{this, 1000, fw::Timer::ModeOff};
  fw::Timer tmrEndGameWithClock{this, 750, fw::Timer::ModeOff};
  fw::Canvas cvEndGame{this};                                             // red end button
  fw::StaticText stEndGame{this, &cvEndGame};
  fw::Canvas cvPlayAgain{this};                                           // green "Continue"
  fw::StaticText stPlayAgain{this, &cvPlayAgain};
  fw::Timer tmrMainGameLoopCountdown{this, 150, fw::Timer::ModeOff};
  fw::Timer tmrTimeDown{this, 1000, fw::Timer::ModeOff};

  // --- building the window -----------------------------------------------------------------
  void Layout();
  void CreateControls();
  void _CreateControls0();

  // --- window events -----------------------------------------------------------------------
  void Event_Open() override;
  void Event_Close() override;
  void Event_EnableMenuItems() override;
  void Event_CloseRequest() override;  // no close box: a close request ends the round
  void AddMenuHandlers();

  // --- handlers ----------------------------------------------------------------------------
  bool EditField1_KeyDown(const std::string& Key);
  void tmrPauseAtBeginning_Action();
  void tmrTimeUp_Action();
  void tmrTimeDown_Action();
  void tmrEndGameWithClock_Action();
  bool cvEndGame_MouseDown(int x, int y);
  void cvEndGame_MouseUp(int x, int y);
  bool cvPlayAgain_MouseDown(int x, int y);
  void cvPlayAgain_MouseUp(int x, int y);
  bool _FileEndThisRound_Action();
  bool _FileShowHighScores_Action();

  // The four game-loop ticks (src/game/loop/).
  void tmrMainGameLoopDrop100_Action();
  void tmrMainGameLoopInfiniteDrop_Action();
  void tmrMainGameLoop10HitBottom_Action();
  void tmrMainGameLoopCountdown_Action();

  // --- menu items of the window's menu bar (nullptr when the bar lacks them) ---------------
  fw::MenuItem* HelpMenu() const;
  fw::MenuItem* HelpAbout() const;
  fw::MenuItem* HelpPreferences() const;
  fw::MenuItem* HelpHelp() const;
  fw::MenuItem* FileMenu() const;
  fw::MenuItem* FileQuit() const;
  fw::MenuItem* FileEndThisRound() const;
  fw::MenuItem* FileShowHighScores() const;

  // --- the round ---------------------------------------------------------------------------
  void mResetVariables();
  void mAppearanceUpdate();
  void mSetPracticeMode();
  void mAutoAdjustDifficulty();
  // End sound of a round: sndSuccess for a clean round (no missed word, score above 0),
  // else sndGameOver; nothing with sound off. Used by every end of a round but "End This Round".
  void mPlayEndOfRoundSound();
  // Switches all eight timers off.
  void mStopAllTimers();

  // --- word lists: each names the list and fills the 100 words -----------------------------
  void mTemplateForWords();
  void mAlphabetAndNumbers();
  void mThreeLetterWords();
  void mNumbers();
  void mMusicalTerms();
  void mLetters();
  void mNurseryRhymes();
  void mSports();
  void mShakespeare();
  void mScienceFiction();
  void mAnimals();
  void mFourLetterWords();
  void mFruitsAndVegetables();
  void mTechnology();
  void mAnatomy();
  void mCountries();

  // --- game loop (src/game/loop/) ----------------------------------------------------------
 private:
  // How the four ticks differ: "Infinite Drop" and the countdowns recycle used words;
  // "10 Hit Bottom" recycles too and stops at the tenth miss; "Drop 100" never recycles and
  // ends when every word is used.
  enum class LoopStyle { Recycling, TenHitBottom, Drop100 };

  void mGameLoopTick(LoopStyle style);
  void mGuardTypingField();
  void mDrainTicker();
  void mResetFlashedLabels();
  void mWordSupply(LoopStyle style);
  bool mOnScreenCap();  // the new-word allowance of this tick
  void mSpawnWord(bool allowNewWord);
  bool mIsWorked(int slot, LoopStyle style) const;
  void mDrawWord(int slot, fw::Color color);
  void mEraseWord(int slot);
  void mFallWord(int slot);
  void mTypedStep(int slot, LoopStyle style);
  void mMissStep(int slot, LoopStyle style);
  void mAppendToResultList(fw::EditField& list, const std::string& word, std::int32_t count,
                           LoopStyle style);
  void mGameOver(fw::Timer& loopTimer);

  // Set while a tick runs: a tick never starts inside another one.
  bool bInGameLoopTick_ = false;

 public:

  // -----------------------------------------------------------------------------------------

 private:
  void mCopyWordList(const wordlists::WordList& list);
  fw::MenuItem* mMenuItem(const char* name) const;

  // Set once the round is being handed over ("Continue" or "End This Round"): a second
  // click or menu action meanwhile does nothing.
  bool bHandingOver_ = false;
};
