#pragma once
// A headless world with the start screen's choices made by hand, ready to open a round.
#include <string>

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/windows/Window.h"
#include "game/window/wMain.h"
#include "support/GameTest.h"
#include "support/RoundSetup.h"

class WindowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    roundsetup::Choose("Animals", "Drop 100", "Easy");
  }

  // Opens a round the way the start screen does.
  static wMain& Open(const std::string& style = "Drop 100") {
    mGlobals::sGamePlayStyle = style;
    wMain& w = win::wMain();
    w.Show();
    return w;
  }

  static int Plays(const std::string& sound) { return fw::test::Recorded().CountSounds(sound); }
  static bool MainOpen() { return fw::FindOpen<wMain>() != nullptr; }
};
