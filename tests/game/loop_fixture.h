#pragma once
// Shared fixture of the game-loop tests: a round opened on the headless backend and held
// before its first tick, so that each test arranges the words-in-play table itself and runs
// ticks one by one.
#include <optional>
#include <string>
#include <vector>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/files/Files.h"
#include "framework/text/Strings.h"
#include "game/window/wMain.h"
#include "support/GameTest.h"
#include "support/RoundSetup.h"
#include "support/TestResources.h"

class LoopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    roundsetup::Choose("Animals", "Infinite Drop", "Easy");
    PrepareWorld();
  }

  // A fresh headless world for a table row of its own (the settings of mGlobals stay).
  void Restart() {
    fw::test::Reset();
    PrepareWorld();
  }

  void PrepareWorld() {
    UseSoundFiles(true);
    // Every character 10 pixels wide in any font: placements come out in round numbers.
    fw::test::SetTextWidth(
        [](const std::string&, int, const std::string& text) { return 10.0 * fw::Len(text); });
  }

  void TearDown() override {
    fw::test::SetTextWidth(nullptr);
    GameTest::TearDown();
    noSounds_.reset();
  }

  // With files (the build's own), every sound plays and is recorded; without (an empty
  // folder), each is a silent stand-in.
  void UseSoundFiles(bool present) {
    noSounds_.reset();
    if (!present) noSounds_.emplace();
    resources::ResetCaches();
  }

  // Opens the round's window and stops its start pause: no tick runs unless a test runs it.
  // The table is emptied (every slot without a word, waiting, as right after the reset: no
  // recycling, no end of "Drop 100") and no word spawns until a test allows it.
  wMain& OpenHeld() {
    wMain& w = roundsetup::OpenHeld();
    for (int i = 0; i < wMain::kSlots; ++i) {
      w.sWordsInPlayWord[i] = wMain::kWordNil;
      w.sWordsInPlayStatus[i] = wMain::kStatusUnused;
      w.sWordsInPlayY[i] = 0;
    }
    ClearRecords();
    return w;
  }

  static void NoSpawn(wMain& w) { roundsetup::NoSpawn(w); }

  static void PutOnScreen(wMain& w, int slot, const std::string& word, int x, int y) {
    w.sWordsInPlayWord[slot] = word;
    w.sWordsInPlayX[slot] = x;
    w.sWordsInPlayY[slot] = y;
    w.sWordsInPlayStatus[slot] = wMain::kStatusOnscreen;
  }

  // Every slot finished ("w0" to "w99", missed at the bottom), as at the end of a pass.
  static void AllUsed(wMain& w) {
    for (int i = 0; i < wMain::kSlots; ++i) {
      w.sWordsInPlayWord[i] = "w" + std::to_string(i);
      w.sWordsInPlayStatus[i] = wMain::kStatusUsed;
      w.sWordsInPlayY[i] = 640;
    }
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
  std::optional<TestResources> noSounds_;
};
