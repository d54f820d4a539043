#pragma once
// Shared by the application-core tests: a fresh headless world with empty module state and
// resource caches, file helpers, and a way to start the game as main() does.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/HeadlessTest.h"
#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"

class AppTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mGlobals::ResetToEmpty();
    resources::ResetCaches();
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // closes the windows first; their close handlers may use resources
    resources::ResetCaches();
    mGlobals::ResetToEmpty();
  }
};

// Opens the protected start-up steps to the tests.
class TestApp : public App {
 public:
  using App::mCheckForScoreCollector;
  using App::mMacSystemRequirementMet;
  using App::mReadHighScores;
  using App::mReadPrefFile;
  using App::mSetFont;
  using App::mSetGlobals;
  using App::mWindowsSystemRequirementMet;
};

// Starts the game the way main() does; headless, it returns once the default window is open.
inline int StartGame(App& application) {
  app::SetUp(application);
  return fw::Run(application, [] { win::wSplash(); });
}

// Writes the bytes unchanged, creating the folder when needed.
inline void WriteFile(const fw::FolderItem& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder.NativePath());
  std::ofstream(folder.Child(name).NativePath(), std::ios::binary) << bytes;
}

// An entry that exists but cannot be read as a file.
inline void MakeUnreadable(const fw::FolderItem& folder, const std::string& name) {
  std::filesystem::create_directories(folder.Child(name).NativePath());
}
