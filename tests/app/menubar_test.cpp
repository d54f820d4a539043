// The menu bar: one instance, the exact tree, and the application-level item accessors.
#include "AppTestSupport.h"
#include "app/MenuBar1.h"

namespace {

using Kind = fw::MenuItem::Kind;

// One expected menu or item: its name, caption, kind and shortcut text, where an empty shortcut
// means none.
struct Row {
  const char* name;
  const char* text;
  Kind kind;
  const char* shortcut;
};

// Every call returns one shared bar, the same object that set-up installs on the application.
TEST(MenuBar1Test, TheSameInstanceEveryTime) {
  EXPECT_EQ(&app::MenuBar1(), &app::MenuBar1());
}

TEST(MenuBar1Test, BuildsTheTwoMenusInOrder) {
  const ::MenuBar1& bar = app::MenuBar1();
  // Two menus of three items each; only Quit, Preferences and About carry a kind other than
  // Normal.
  const std::vector<std::pair<Row, std::vector<Row>>> expected = {
      {{"FileMenu", "&File", Kind::Normal, ""},
       {{"FileShowHighScores", "Show High Scores", Kind::Normal, ""},
        {"FileEndThisRound", "End This Round", Kind::Normal, ""},
        {"FileQuit", "&Quit", Kind::Quit, "Cmd+Q"}}},
      {{"HelpMenu", "Help", Kind::Normal, ""},
       {{"HelpHelp", "Tandrel Typing Help", Kind::Normal, "Cmd+H"},
        {"HelpPreferences", "Preferences...", Kind::Preferences, "Cmd+,"},
        {"HelpAbout", "&About Tandrel Typing", Kind::AppleMenu, ""}}}};

  const auto check = [](const fw::MenuItem& item, const Row& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(item.Name(), row.name);
    EXPECT_EQ(item.Text(), row.text);
    EXPECT_EQ(item.kind(), row.kind);
    EXPECT_EQ(item.KeyboardShortcut(), row.shortcut);
    // Every menu and item is expected to enable itself automatically.
    EXPECT_TRUE(item.AutoEnable());
  };

  ASSERT_EQ(bar.Count(), 2);
  for (int m = 0; m < 2; ++m) {
    const auto& [menuRow, itemRows] = expected[static_cast<std::size_t>(m)];
    const fw::MenuItem& menu = *bar.Item(m);
    check(menu, menuRow);
    // The assert stops before the inner loop can read past the three expected rows.
    ASSERT_EQ(menu.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      check(*menu.Item(i), itemRows[static_cast<std::size_t>(i)]);
      // No item has a submenu of its own.
      EXPECT_EQ(menu.Item(i)->Count(), 0);
    }
  }
}

TEST_F(AppTest, ItemAccessorsFindTheApplicationsItems) {
  App application;
  // Before SetUp no menu bar is installed, so the accessor finds nothing.
  EXPECT_EQ(MenuItems::HelpAbout(), nullptr);  // no menu bar installed yet
  app::SetUp(application);
  EXPECT_EQ(application.GetMenuBar(), &app::MenuBar1());

  // The accessors run after SetUp, so each looks in the installed bar.
  const std::vector<std::tuple<fw::MenuItem*, const char*, Kind>> accessors = {
      {MenuItems::HelpAbout(), "HelpAbout", Kind::AppleMenu},
      {MenuItems::HelpPreferences(), "HelpPreferences", Kind::Preferences},
      {MenuItems::HelpHelp(), "HelpHelp", Kind::Normal},
      {MenuItems::FileQuit(), "FileQuit", Kind::Quit}};
  for (const auto& [item, name, kind] : accessors) {
    SCOPED_TRACE(name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), name);
    EXPECT_EQ(item->kind(), kind);
  }
  // SetUp also registers application-level handlers for the three Help items.
  EXPECT_TRUE(fw::test::HasMenuHandler(application, "HelpPreferences"));
  EXPECT_TRUE(fw::test::HasMenuHandler(application, "HelpAbout"));
  EXPECT_TRUE(fw::test::HasMenuHandler(application, "HelpHelp"));
}

}  // namespace
