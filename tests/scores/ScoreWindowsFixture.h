#pragma once
// Shared fixture of the high-score tests: a fresh headless world with the globals at their
// start-up values, and helpers for the table and the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/HeadlessTest.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/Files.h"
#include "framework/Testing.h"
#include "scores/HighScoreFile.h"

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

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string HighScorePath() { return highscores::File().NativePath(); }

// A valid WAV file of 100 ms of silence (8 kHz, 8-bit mono).
inline void WriteSilentWav(const std::string& path) {
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  const std::uint32_t samples = 800;
  WriteBytes(path, "RIFF" + le(36 + samples, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                       le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(samples, 4) +
                       std::string(samples, static_cast<char>(0x80)));
}

class ScoreWindowsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    UseTestSounds();
    SetStartUpGlobals();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    fw::test::SetResourcesFolder(savedResources_);
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
  }

  // Sounds of our own, so that plays are recorded whatever the build's resources hold. The
  // cached sounds outlive the folder; headless plays never read the file again.
  void UseTestSounds() {
    if (savedResources_.empty()) savedResources_ = fw::SpecialFolder::Resources().NativePath();
    const std::filesystem::path dir = fw::test::TempRoot() + "/test-resources";
    std::filesystem::create_directories(dir);
    for (const char* name : {"sndStart", "sndSelect", "sndType", "sndBegin", "sndGameOver"})
      WriteSilentWav((dir / (std::string(name) + ".wav")).string());
    fw::test::SetResourcesFolder(dir.string());
    resources::ResetCaches();
  }

  // A fresh world inside one test, for table-driven cases.
  void ResetWorld() {
    fw::test::Reset();
    UseTestSounds();
    SetStartUpGlobals();
  }

  // The globals as start-up leaves them, with a round's choices made.
  static void SetStartUpGlobals() {
    mGlobals::ResetToEmpty();
    mGlobals::bSpeakingLevel = true;
    mGlobals::bSoundOn = true;
    SetTable(EmptyTable());
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;
    mGlobals::sMode = "Numbers";
    mGlobals::sGamePlayStyle = "Drop 100";
    mGlobals::sDifficulty = "Easy";
  }

 private:
  std::string savedResources_;
};

}  // namespace scoretest
