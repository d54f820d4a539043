#pragma once
// Fixture of the screens' tests: a fresh headless world with the globals that start-up leaves
// for the start screen (interface font, sound on), and small helpers on the file system. The
// screens' sounds and pictures come from the build's own resources, so every play is recorded.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "support/GameTest.h"
#include "support/RoundSetup.h"
#include "support/TestFiles.h"

class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    FreshWorld();
  }
  // Also between the rows of a table, so that each row starts as a test does.
  void FreshWorld() {
    fw::test::Reset();
    FreshGameState();  // a sound's volume must not leak from one test into the next
    roundsetup::UseInterfaceFont();
    mGlobals::bSoundOn = true;
  }
};
