// The program's menu bar in every window: shown where a window has none of its own, answering
// its shortcuts and menus through Qt, with the enable pass and the handler order of the
// window's own bar.
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

using Titles = std::vector<std::string>;

std::string g_log;

class Plain : public fw::Window {
 public:
  Plain() { SetSize(300, 200); }
  void Event_EnableMenuItems() override { g_log += "winEnable "; }
};

class Own : public fw::Window {
 public:
  fw::MenuBar own;
  Own() {
    auto menu = std::make_unique<fw::MenuItem>();
    menu->SetName("OwnMenu");
    menu->SetText("Own");
    own.Append(std::move(menu));
    SetMenuBar(&own);
  }
};

class ProgramApp : public fw::Application {
 public:
  std::function<void()> onEnable;
  void Event_EnableMenuItems() override {
    g_log += "appEnable ";
    if (onEnable) onEnable();
  }
};

std::unique_ptr<fw::MenuItem> Item(const std::string& name, const std::string& text, const std::string& shortcut = {},
                                   fw::MenuItem::Kind kind = fw::MenuItem::Kind::Normal) {
  auto item = std::make_unique<fw::MenuItem>(kind);
  item->SetName(name);
  item->SetText(text);
  item->SetKeyboardShortcut(shortcut);
  return item;
}

class ProgramMenusTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_log.clear();
    auto file = Item("FileMenu", "&File");
    file->Append(Item("FileQuit", "&Quit", "Cmd+Q", fw::MenuItem::Kind::Quit));
    auto help = Item("HelpMenu", "Help");
    help->Append(Item("HelpHelp", "Program Help", "Cmd+H"));
    help->Append(Item("HelpPreferences", "Preferences...", "Cmd+,", fw::MenuItem::Kind::Preferences));
    bar.Append(std::move(file));
    bar.Append(std::move(help));
    app.SetMenuBar(&bar);
  }

  fw::MenuBar bar;
  ProgramApp app;
};

TEST_F(ProgramMenusTest, AWindowWithoutItsOwnBarShowsTheProgramsAndFollowsIt) {
  Plain& p = fw::Implicit<Plain>();
  Own& o = fw::Implicit<Own>();
  EXPECT_EQ(fw::test::MenuTitles(p), (Titles{"&File", "Help"}));
  EXPECT_EQ(fw::test::ShownMenuBar(p), &bar);
  EXPECT_EQ(p.GetMenuBar(), nullptr);
  EXPECT_EQ(fw::test::MenuTitles(o), (Titles{"Own"}));  // its own bar stays
  EXPECT_EQ(p.Height(), 200);                            // the bar sits above the content

  app.SetMenuBar(nullptr);
  EXPECT_EQ(fw::test::MenuTitles(p), Titles{});
  EXPECT_EQ(fw::test::MenuTitles(o), (Titles{"Own"}));
  app.SetMenuBar(&bar);
  EXPECT_EQ(fw::test::MenuTitles(p), (Titles{"&File", "Help"}));
}

TEST_F(ProgramMenusTest, ShortcutsAndMenusReachTheWindowFirstThenTheApplication) {
  Plain& p = fw::Implicit<Plain>();
  bool windowHandles = false;
  p.AddMenuHandler("HelpHelp", [&] {
    g_log += "window ";
    return windowHandles;
  });
  app.AddMenuHandler("HelpHelp", [&] {
    g_log += "app ";
    return true;
  });

  fw::test::PressKeys(p, "Ctrl+H");
  EXPECT_EQ(g_log, "winEnable appEnable window app ");

  g_log.clear();
  windowHandles = true;
  EXPECT_TRUE(fw::test::ChooseInMenuBar(p, "Help", "Program Help"));
  // Opening the menu runs the pass once, choosing the item once more.
  EXPECT_EQ(g_log, "winEnable appEnable winEnable appEnable window ");

  // An item the enable pass leaves disabled answers neither its shortcut nor its menu.
  app.onEnable = [this] { bar.Child("HelpHelp")->SetEnabled(false); };
  g_log.clear();
  fw::test::PressKeys(p, "Ctrl+H");
  EXPECT_FALSE(fw::test::ChooseInMenuBar(p, "Help", "Program Help"));
  EXPECT_EQ(g_log.find("window"), std::string::npos);
  EXPECT_FALSE(fw::test::ChooseInMenuBar(p, "Help", "Preferences..."));  // no handler anywhere
}

TEST_F(ProgramMenusTest, QuitShortcutQuitsFromAWindowWithoutItsOwnBar) {
  Plain& p = fw::Implicit<Plain>();
  fw::test::PressKeys(p, "Ctrl+Q");
  EXPECT_TRUE(app.IsQuitting());
  EXPECT_TRUE(fw::OpenWindows().empty());
}

}  // namespace
