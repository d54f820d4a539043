#pragma once
// Base fixture of the game's tests: a fresh headless world with the global module empty and
// no resource cached, before and after each test.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "support/HeadlessTest.h"

class GameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FreshGameState();
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // closes the windows first; their close handlers may use resources
    FreshGameState();
  }
  // Also for a reset inside a test. Cached sounds keep their volume, so they must go too.
  static void FreshGameState() {
    mGlobals::ResetToEmpty();
    resources::ResetCaches();
  }
};
