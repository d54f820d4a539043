/*
 * Defines the program's shared state that windows hand to one another, each value starting empty,
 * false or zero; ResetToEmpty puts every value back to those starting values.
 */
#include "app/mGlobals.h"

namespace mGlobals {

std::string sMode;
std::string sGamePlayStyle;
std::string sDifficulty;
bool bSpeakingLevel = false;
bool bSoundOn = false;
std::int32_t iScore = 0;
std::string sPlayerName;
std::array<std::string, 10> sHSDetail;
// The braces zero all ten scores, matching the ten detail slots.
std::array<std::int32_t, 10> iHSScore{};
std::string sTheFont;
std::int32_t iTheFontSize = 0;
bool bScoreCollectorActive = false;
std::string sScoreCollectorProgID;
bool bSplashIsOpen = false;
bool bMainIsOpen = false;
bool bHighScoreIsOpen = false;
bool bAboutIsOpen = false;
bool bHelpIsOpen = false;
bool bPreferencesIsOpen = false;

void ResetToEmpty() {
  sMode.clear();
  sGamePlayStyle.clear();
  sDifficulty.clear();
  bSpeakingLevel = false;
  bSoundOn = false;
  iScore = 0;
  sPlayerName.clear();
  // The table keeps its ten slots; each is only emptied.
  sHSDetail.fill(std::string());
  iHSScore.fill(0);
  sTheFont.clear();
  iTheFontSize = 0;
  bScoreCollectorActive = false;
  sScoreCollectorProgID.clear();
  bSplashIsOpen = bMainIsOpen = bHighScoreIsOpen = false;
  bAboutIsOpen = bHelpIsOpen = bPreferencesIsOpen = false;
}

}  // namespace mGlobals
