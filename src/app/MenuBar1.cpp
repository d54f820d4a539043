/*
 * Builds the program's one menu bar on first request and finds its items by Name. app::MenuBar1
 * keeps the bar in a function-local unique_ptr until ReleaseMenuBar1 resets it, and the
 * constructor appends the File menu and then the Help menu. The MenuItems lookups go through the
 * bar the application holds, not the stored instance, so they give nullptr before SetMenuBar or
 * after it is cleared.
 */
#include "app/MenuBar1.h"

#include <memory>
#include <string>

#include "framework/app/Application.h"

namespace {

std::unique_ptr<::MenuBar1>& instance() {
  static std::unique_ptr<::MenuBar1> bar;
  return bar;
}

// Every item is auto-enabled, and the shortcut is empty unless one is given.
std::unique_ptr<fw::MenuItem> makeItem(fw::MenuItem::Kind kind, const std::string& name,
                                       const std::string& text, const std::string& shortcut = {}) {
  auto item = std::make_unique<fw::MenuItem>(kind);
  item->SetName(name);
  item->SetAutoEnable(true);
  item->SetText(text);
  item->SetKeyboardShortcut(shortcut);
  return item;
}

fw::MenuItem* applicationItem(const std::string& name) {
  fw::Application* app = fw::TheApplication();
  // Covers both no registered application and a bar set to nullptr, as ReleaseAtEnd does.
  if (!app || !app->GetMenuBar()) return nullptr;
  return app->GetMenuBar()->Child(name);
}

}  // namespace

MenuBar1::MenuBar1() {
  Untitled0();
  Untitled1();
}

void MenuBar1::Untitled0() {
  using Kind = fw::MenuItem::Kind;
  Append(makeItem(Kind::Normal, "FileMenu", "&File"));
  // Works only because the Append above added the menu under the name "FileMenu".
  Child("FileMenu")->Append(makeItem(Kind::Normal, "FileShowHighScores", "Show High Scores"));
  Child("FileMenu")->Append(makeItem(Kind::Normal, "FileEndThisRound", "End This Round"));
  Child("FileMenu")->Append(makeItem(Kind::Quit, "FileQuit", "&Quit", "Cmd+Q"));
}

void MenuBar1::Untitled1() {
  using Kind = fw::MenuItem::Kind;
  Append(makeItem(Kind::Normal, "HelpMenu", "Help"));
  Child("HelpMenu")->Append(makeItem(Kind::Normal, "HelpHelp", "Tandrel Typing Help", "Cmd+H"));
  Child("HelpMenu")->Append(makeItem(Kind::Preferences, "HelpPreferences", "Preferences...", "Cmd+,"));
  Child("HelpMenu")->Append(makeItem(Kind::AppleMenu, "HelpAbout", "&About Tandrel Typing"));
}

::MenuBar1& app::MenuBar1() {
  auto& bar = instance();
  // After ReleaseMenuBar1, a later call builds a fresh bar.
  if (!bar) bar = std::make_unique<::MenuBar1>();
  return *bar;
}

void app::ReleaseMenuBar1() { instance().reset(); }

fw::MenuItem* MenuItems::HelpAbout() { return applicationItem("HelpAbout"); }
fw::MenuItem* MenuItems::HelpPreferences() { return applicationItem("HelpPreferences"); }
fw::MenuItem* MenuItems::HelpHelp() { return applicationItem("HelpHelp"); }
fw::MenuItem* MenuItems::FileQuit() { return applicationItem("FileQuit"); }
