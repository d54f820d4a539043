#pragma once
// The program's one menu bar: "&File" and "Help". The application and every window that shows
// a menu bar use the same instance; items are found and handled by their Name.
#include "framework/menus/Menu.h"

class MenuBar1 : public fw::MenuBar {
 public:
  MenuBar1();  // builds both menus: Untitled0, then Untitled1
  void Untitled0();  // "&File": FileShowHighScores, FileEndThisRound, FileQuit
  void Untitled1();  // "Help": HelpHelp, HelpPreferences, HelpAbout
};

namespace app {
// The single menu bar, built on the first call; every call returns the same instance.
::MenuBar1& MenuBar1();
// Drops the single instance at the program's end (nothing may use it afterwards).
void ReleaseMenuBar1();
}  // namespace app

// Items of the application's menu bar, looked up by Name; nullptr while the application has
// no menu bar.
namespace MenuItems {
fw::MenuItem* HelpAbout();        // Kind::AppleMenu
fw::MenuItem* HelpPreferences();  // Kind::Preferences
fw::MenuItem* HelpHelp();
fw::MenuItem* FileQuit();         // Kind::Quit
}  // namespace MenuItems
