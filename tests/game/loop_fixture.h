#pragma once
// Shared fixture of the game-loop tests: a round opened on the headless backend and held
// before its first tick, so that each test arranges the words-in-play table itself and runs
// ticks one by one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Files.h"
#include "framework/Strings.h"
#include "game/window/wMain.h"
#include "support/HeadlessTest.h"

namespace looptest {

inline constexpr const char* kSoundNames[] = {"sndStart",   "sndSelect",       "sndType",
                                              "sndBegin",   "sndWordFall",     "sndTypedNoSpeak",
                                              "sndMissed",  "sndGameOver",     "sndSuccess"};

// A short silent PCM file: enough for the sound getters to load it.
inline void WriteWav(const std::string& path) {
  const std::uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(std::string(dataBytes, '\0').data(), dataBytes);
}

}  // namespace looptest

class LoopTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    sharedResources_ = fw::SpecialFolder::Resources().NativePath();
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
    mGlobals::sMode = "Animals";
    mGlobals::sGamePlayStyle = "Infinite Drop";
    mGlobals::sDifficulty = "Easy";
    mGlobals::bSoundOn = true;
    mGlobals::bSpeakingLevel = true;
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;
    PrepareWorld();
  }

  // A fresh headless world for a table row of its own (the settings of mGlobals stay).
  void Restart() {
    fw::test::Reset();
    PrepareWorld();
  }

  static void PrepareWorld() {
    UseSoundFiles(true);
    // Every character 10 pixels wide in any font: placements come out in round numbers.
    fw::test::SetTextWidth(
        [](const std::string&, int, const std::string& text) { return 10.0 * fw::Len(text); });
  }

  void TearDown() override {
    fw::test::SetTextWidth(nullptr);
    HeadlessTest::TearDown();
    // The resources folder outlives a test: give the next one the folder it had.
    fw::test::SetResourcesFolder(sharedResources_);
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
  }

  // With files, every sound plays and is recorded; without, each is a silent stand-in.
  static void UseSoundFiles(bool present) {
    const std::string folder = fw::test::TempRoot() + (present ? "/sounds" : "/no-sounds");
    std::filesystem::create_directories(folder);
    if (present) {
      for (const char* name : looptest::kSoundNames) looptest::WriteWav(folder + "/" + name + ".wav");
    }
    fw::test::SetResourcesFolder(folder);
    resources::ResetCaches();
  }

  // Opens the round's window and stops its start pause: no tick runs unless a test runs it.
  // The table is emptied (every slot without a word, waiting, as right after the reset: no
  // recycling, no end of "Drop 100") and no word spawns until a test allows it.
  wMain& OpenHeld() {
    wMain& w = win::wMain();
    w.tmrPauseAtBeginning.SetMode(fw::Timer::ModeOff);
    for (int i = 0; i < wMain::kSlots; ++i) {
      w.sWordsInPlayWord[i] = wMain::kWordNil;
      w.sWordsInPlayStatus[i] = wMain::kStatusUnused;
      w.sWordsInPlayY[i] = 0;
    }
    NoSpawn(w);
    ClearRecords();
    return w;
  }

  // The spawn draw can then never be 5.
  static void NoSpawn(wMain& w) { w.iLower = w.iUpper = 1; }

  static void PutOnScreen(wMain& w, int slot, const std::string& word, int x, int y) {
    w.sWordsInPlayWord[slot] = word;
    w.sWordsInPlayX[slot] = x;
    w.sWordsInPlayY[slot] = y;
    w.sWordsInPlayStatus[slot] = wMain::kStatusOnscreen;
  }

  static void ClearRecords() {
    auto& r = fw::test::Recorded();
    r.sounds.clear();
    r.spoken.clear();
    r.draws.clear();
  }

  static int Plays(const std::string& name) { return fw::test::Recorded().CountSounds(name); }
  static const std::vector<std::string>& Spoken() { return fw::test::Recorded().spoken; }

  static int CountStatus(const wMain& w, const char* status) {
    int n = 0;
    for (const auto& s : w.sWordsInPlayStatus) n += s == status;
    return n;
  }

 private:
  std::string sharedResources_;
};
