#pragma once
// Shared fixture of the high-score tests: a fresh headless world with the globals at their
// start-up values, and helpers for the table and the file.
#include <array>
#include <cstdint>
#include <string>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Files.h"
#include "framework/Testing.h"
#include "scores/HighScoreFile.h"
#include "scores/wEnterName.h"
#include "support/GameTest.h"
#include "support/RoundSetup.h"
#include "support/TestFiles.h"

namespace scoretest {

struct Table {
  std::array<std::string, 10> detail;
  std::array<std::int32_t, 10> score{};
  friend bool operator==(const Table&, const Table&) = default;
};

inline Table EmptyTable() {
  Table t;
  t.detail.fill("No Score");
  return t;
}

// Descending scores 900, 800, ... 100, 50 with names "P0" .. "P9".
inline Table FullTable() {
  Table t;
  for (std::size_t i = 0; i < 10; ++i) {
    t.detail[i] = "P" + std::to_string(i) + ", Numbers - Drop 100 - Easy";
    t.score[i] = i < 9 ? static_cast<std::int32_t>(900 - 100 * i) : 50;
  }
  return t;
}

inline Table CurrentTable() { return {mGlobals::sHSDetail, mGlobals::iHSScore}; }

inline void SetTable(const Table& t) {
  mGlobals::sHSDetail = t.detail;
  mGlobals::iHSScore = t.score;
}

// The bytes the writer must produce for a table: per slot the scrambled detail and score
// lines, each ended by "\n".
inline std::string ExpectedFileBytes(const Table& t) {
  std::string bytes;
  for (std::size_t i = 0; i < 10; ++i) {
    bytes += mGlobals::mEncodeWordReverse2(t.detail[i]) + "\n";
    bytes += mGlobals::mEncodeWordReverse2(std::to_string(t.score[i])) + "\n";
  }
  return bytes;
}

inline std::string HighScorePath() { return highscores::File().NativePath(); }

// Sounds come from the build's own resources, so every play is recorded.
class ScoreWindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetStartUpGlobals();
  }

  // A fresh world inside one test, for table-driven cases.
  void ResetWorld() {
    fw::test::Reset();
    FreshGameState();
    SetStartUpGlobals();
  }

  // The globals as start-up leaves them, with a round's choices made.
  static void SetStartUpGlobals() {
    mGlobals::ResetToEmpty();
    mGlobals::bSpeakingLevel = true;
    mGlobals::bSoundOn = true;
    SetTable(EmptyTable());
    roundsetup::UseInterfaceFont();
    mGlobals::sMode = "Numbers";
    mGlobals::sGamePlayStyle = "Drop 100";
    mGlobals::sDifficulty = "Easy";
  }

  // Opens the name entry for a round that scored `score`, as the game window does.
  static wEnterName& OpenEnterName(std::int32_t score) {
    mGlobals::iScore = score;
    wEnterName& w = win::wEnterName();
    w.Show();
    return w;
  }

  // Types the name and presses "Enter".
  static void Enter(wEnterName& w, const std::string& name) {
    fw::test::TypeText(w.edtName, name);
    fw::test::Push(w.pContinue);
    fw::test::Settle();
  }
};

}  // namespace scoretest
