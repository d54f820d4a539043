#pragma once
// Shared by the help and about tests: a fresh headless world with empty module state, the
// interface font the game sets at start-up, and a resources folder of the test's own.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/HeadlessTest.h"
#include "app/Resources.h"
#include "app/mGlobals.h"

class HelpTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mGlobals::ResetToEmpty();
    resources::ResetCaches();
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;
    original_ = fw::SpecialFolder::Resources().NativePath();
    folder_ = fw::test::TempRoot() + "/resources";
    std::filesystem::create_directories(folder_);
    fw::test::SetResourcesFolder(folder_);
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // closes the windows first
    fw::test::SetResourcesFolder(original_);
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
  }
  // Puts a file into the test's resources folder, bytes unchanged.
  void PutResource(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }
  // Uses the game's own resources folder instead.
  void UseGameResources() { fw::test::SetResourcesFolder(original_); }

 private:
  std::string original_;
  std::string folder_;
};
