#pragma once
// Accessors of the game's windows: each returns the one open window of its class, or creates
// and opens one. Declared apart from the window classes so that opening another window does
// not drag in its whole class.
class wAbout;
class wEnterName;
class wGamePlayModes;
class wHelp;
class wHighScores;
class wMain;
class wPreferences;
class wSplash;

namespace win {
::wAbout& wAbout();
::wEnterName& wEnterName();
::wGamePlayModes& wGamePlayModes();
::wHelp& wHelp();
::wHighScores& wHighScores();
::wMain& wMain();
::wPreferences& wPreferences();
::wSplash& wSplash();
}  // namespace win
