#pragma once
// A headless world with the start screen's choices made by hand, ready to open a round.
#include <string>

#include "support/HeadlessTest.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Window.h"
#include "game/window/wMain.h"

class WindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mGlobals::ResetToEmpty();
    mGlobals::sMode = "Animals";
    mGlobals::sGamePlayStyle = "Drop 100";
    mGlobals::sDifficulty = "Easy";
    mGlobals::bSoundOn = true;
    mGlobals::bSpeakingLevel = true;
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;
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
