#pragma once
// The application object: start-up sequence, system check and the Help-menu actions.
// It keeps no state of its own; what start-up produces goes into mGlobals.
#include "framework/app/Application.h"

class App : public fw::Application {
 public:
  // Start-up, before the default window opens: system check, defaults, font, score-collector
  // key file, preferences, high scores. Stops (and quits) when the system check fails.
  void Event_Open() override;
  // Enables the three Help items, whatever window is in front.
  void Event_EnableMenuItems() override;

  // Help-menu handlers: show the one preferences / about / help window. Always false.
  bool _HelpPreferences_Action();
  bool _HelpAbout_Action();
  bool _HelpHelp_Action();

 protected:
  bool mWindowsSystemRequirementMet();  // no caller on this platform; always true here
  void mSetGlobals();
  bool mMacSystemRequirementMet();
  void mSetFont();
  void mReadPrefFile();
  void mReadHighScores();
  void mCheckForScoreCollector();
};

namespace app {

inline constexpr char kTitle[] = "Tandrel Typing";
// The version as the windows show it: after the title ("Tandrel Typing 1.2") or as a label.
inline constexpr char kTitleAndVersion[] = "Tandrel Typing 1.2";
inline constexpr char kVersionLabel[] = "v1.2";
inline constexpr char kHomePage[] = "https://tandrel-typing.example.org/";
inline constexpr char kPrefFileName[] = "TandrelTypingv1xPref";

// The registered application object, or nullptr when none (or another kind) is registered.
::App* App();

// Start-up glue: gives the application the menu bar MenuBar1 and registers its three Help
// handlers ("HelpPreferences", "HelpAbout", "HelpHelp", in this order).
void SetUp(::App& application);

// End of the run, after the event loop: drops the cached resources, the menu bar and the
// module state, in that order, while the framework's run-time is still alive.
void ReleaseAtEnd(::App& application);

}  // namespace app
