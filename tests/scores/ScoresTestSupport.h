#pragma once
// Shared by the high-score and key-file tests: a fresh headless world with empty module state,
// and file helpers.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "support/HeadlessTest.h"

class ScoresTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mGlobals::ResetToEmpty();
    resources::ResetCaches();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
  }
};

inline void WriteFile(const fw::FolderItem& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder.NativePath());
  std::ofstream(folder.Child(name).NativePath(), std::ios::binary) << bytes;
}

// An entry that exists but cannot be read as a file.
inline void MakeUnreadable(const fw::FolderItem& folder, const std::string& name) {
  std::filesystem::create_directories(folder.Child(name).NativePath());
}
