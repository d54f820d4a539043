#pragma once
// Fixture of the screens' tests: a fresh headless world with the globals that start-up leaves
// for the start screen (interface font, sound on), and small helpers on the file system.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "support/HeadlessTest.h"

class ScreensTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    buildResources_ = fw::SpecialFolder::Resources().NativePath();
    FreshWorld();
  }
  // Also between the rows of a table, so that each row starts as a test does.
  void FreshWorld() {
    fw::test::Reset();
    UseOwnSounds();
    resources::ResetCaches();  // a sound's volume must not leak from one test into the next
    mGlobals::ResetToEmpty();
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;
    mGlobals::bSoundOn = true;
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    fw::test::SetResourcesFolder(buildResources_);
    resources::ResetCaches();
  }

  // The screens' sounds as short silent WAV files in the test's own folder, so that plays
  // are recorded whatever the build's artwork holds (pictures are then missing, which the
  // screens must bear anyway).
  static void UseOwnSounds() {
    const std::string folder = fw::test::TempRoot() + "/resources";
    std::filesystem::create_directories(folder);
    for (const char* name : {"sndStart", "sndSelect", "sndType", "sndBegin", "sndGameOver"})
      WriteBytes(folder + "/" + name + ".wav", SilentWav());
    fw::test::SetResourcesFolder(folder);
  }
  static std::string SilentWav() {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t rate = 8000, samples = 800;  // 100 ms, 8-bit mono
    return "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate) + u16(1) + u16(8) + "data" + u32(samples) + std::string(samples, char(0x80));
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Replaces a folder by a plain file, so nothing can be created in it or in its place.
  static void BlockFolder(const std::string& path) {
    std::filesystem::remove_all(path);
    WriteBytes(path, "not a folder");
  }

 private:
  std::string buildResources_;
};
