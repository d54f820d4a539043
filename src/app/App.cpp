#include "app/App.h"

#include <cstdint>
#include <string>

#include "app/MenuBar1.h"
#include "app/OSVersionInformation.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/files/Files.h"
#include "framework/menus/Menu.h"
#include "framework/system/System.h"
#include "framework/windows/Window.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "scores/HighScoreFile.h"
#include "scores/ScoreCollectorKeyFile.h"
#include "screens/wPreferences.h"

void App::Event_Open() {
  // A refused system gets its message and nothing else: no defaults, no files, and (because
  // the application is quitting) no start screen.
  if (!mMacSystemRequirementMet()) {
    Quit(0);
    return;
  }
  mSetGlobals();  // before the readers below, which overwrite some of its defaults
  mSetFont();
  mCheckForScoreCollector();
  mReadPrefFile();
  mReadHighScores();
}

void App::Event_EnableMenuItems() {
  for (fw::MenuItem* item : {MenuItems::HelpHelp(), MenuItems::HelpAbout(), MenuItems::HelpPreferences()})
    if (item) item->SetEnabled(true);
}

// Each accessor returns the open window when there is one, so a second choice of the item
// brings that window forward instead of opening another.
bool App::_HelpPreferences_Action() {
  win::wPreferences().Show();
  return false;
}

bool App::_HelpAbout_Action() {
  win::wAbout().Show();
  return false;
}

bool App::_HelpHelp_Action() {
  win::wHelp().Show();
  return false;
}

bool App::mWindowsSystemRequirementMet() {
  using namespace OSVersionInformation;
  if (Is95() || Is98() || IsME() || IsNT4() || IsNT5() || Is2k() || IsXP() || IsXPPlus() || Is2003()) {
    fw::MsgBox(std::string("Windows Vista") + " is required to run " + app::kTitle + ".");
    return false;
  }
  return true;
}

void App::mSetGlobals() {
  mGlobals::bAboutIsOpen = false;
  mGlobals::bHelpIsOpen = false;
  mGlobals::bMainIsOpen = false;
  mGlobals::bSplashIsOpen = false;
  mGlobals::bPreferencesIsOpen = false;
  mGlobals::iScore = 0;
  mGlobals::bScoreCollectorActive = false;
  mGlobals::bSpeakingLevel = true;
  mGlobals::bSoundOn = true;
  for (std::size_t i = 0; i < mGlobals::sHSDetail.size(); ++i) {
    mGlobals::sHSDetail[i] = "No Score";
    mGlobals::iHSScore[i] = 0;
  }
  mGlobals::sPlayerName.clear();
  mGlobals::bHighScoreIsOpen = false;
}

bool App::mMacSystemRequirementMet() {
  std::int32_t version = 0;
  // A failing query counts as a new enough system.
  if (fw::System::Gestalt("sysv", version) && version < 0x1040) {
    fw::MsgBox(std::string("This version of this program requires Mac OS X 10.4 or higher.  "
                           "Please visit the program home page at ") +
               app::kHomePage + " for other versions of this program.");
    return false;
  }
  return true;
}

void App::mSetFont() {
  mGlobals::sTheFont = "Geneva";
  mGlobals::iTheFontSize = 12;
}

// The user's file decides when it exists, even if the shared folder has a newer one.
void App::mReadPrefFile() {
  fw::FolderItem file = fw::SpecialFolder::Preferences().Child(app::kPrefFileName);
  if (file.IsNull() || !file.Exists()) {
    file = fw::SpecialFolder::SharedPreferences().Child(app::kPrefFileName);
    if (file.IsNull() || !file.Exists()) return;
  }
  auto in = file.OpenAsTextFile();
  if (!in) return;  // exists but unreadable: sound stays on, start-up goes on
  const std::string line = in->ReadLine();
  in->Close();
  mGlobals::bSoundOn = line != "0";
}

void App::mReadHighScores() { highscores::Read(); }

void App::mCheckForScoreCollector() { scorecollector::ReadKeyFile(); }

::App* app::App() { return dynamic_cast<::App*>(fw::TheApplication()); }

void app::SetUp(::App& application) {
  application.SetMenuBar(&app::MenuBar1());
  application.AddMenuHandler("HelpPreferences", [&application] { return application._HelpPreferences_Action(); });
  application.AddMenuHandler("HelpAbout", [&application] { return application._HelpAbout_Action(); });
  application.AddMenuHandler("HelpHelp", [&application] { return application._HelpHelp_Action(); });
}

void app::ReleaseAtEnd(::App& application) {
  resources::ResetCaches();
  application.SetMenuBar(nullptr);
  app::ReleaseMenuBar1();
  mGlobals::ResetToEmpty();
}
