#pragma once
// Shared by the application-core tests: a fresh headless world with empty module state and
// resource caches, file helpers, and a way to start the game as main() does.
#include "support/GameTest.h"
#include "support/TestFiles.h"
#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"

class AppTest : public GameTest {};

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
