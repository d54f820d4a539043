#pragma once
// Shared by the help and about tests: a fresh headless world with empty module state, the
// interface font the game sets at start-up, and a resources folder of the test's own.
#include <optional>
#include <string>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "support/GameTest.h"
#include "support/RoundSetup.h"
#include "support/TestResources.h"

class HelpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    roundsetup::UseInterfaceFont();
    own_.emplace();
  }
  void TearDown() override {
    GameTest::TearDown();  // closes the windows first, while their resources are still there
    own_.reset();
  }
  // Puts a file into the test's resources folder, bytes unchanged.
  void PutResource(const std::string& name, const std::string& bytes) { own_->Put(name, bytes); }
  // Uses the game's own resources folder instead.
  void UseGameResources() { own_.reset(); }

 private:
  std::optional<TestResources> own_;
};
