// The application object: the run, Quit, menu handlers and the enable pass.
#include <memory>
#include <string>

#include "support/HeadlessTest.h"

namespace {

// Shared by every handler below and cleared in SetUp; tests compare it exactly, so the order and
// the trailing spaces matter.
std::string g_log;

// Logs its closing with its title and logs its enable event; onEnable lets a test change items
// during the enable pass.
class Doc : public fw::Window {
 public:
  void Event_Close() override { g_log += "close:" + Title() + " "; }
  void Event_EnableMenuItems() override {
    g_log += "winEnable ";
    if (onEnable) onEnable();
  }
  std::function<void()> onEnable;
};
class OtherDoc : public Doc {};

// quitInOpen makes Event_Open call Quit(0), which the second test uses to skip the default window.
class TestApp : public fw::Application {
 public:
  bool quitInOpen = false;
  std::function<void()> onEnable;
  void Event_Open() override {
    g_log += "appOpen ";
    if (quitInOpen) Quit(0);
  }
  void Event_EnableMenuItems() override {
    g_log += "appEnable ";
    if (onEnable) onEnable();
  }
};

// The name set here is what ChooseMenuItem and bar.Child look items up by.
std::unique_ptr<fw::MenuItem> Item(const std::string& name, fw::MenuItem::Kind kind = fw::MenuItem::Kind::Normal) {
  auto item = std::make_unique<fw::MenuItem>(kind);
  item->SetName(name);
  item->SetText(name);
  return item;
}

class ApplicationTest : public HeadlessTest {
 protected:
  // FileShow and FileOther start with no handlers. FileFixed is disabled and kept out of automatic
  // enabling. FileQuit is of the Quit kind.
  void SetUp() override {
    HeadlessTest::SetUp();
    g_log.clear();
    auto file = Item("FileMenu");
    file->Append(Item("FileShow"));
    file->Append(Item("FileOther"));
    auto fixed = Item("FileFixed");
    fixed->SetAutoEnable(false);
    fixed->SetEnabled(false);
    file->Append(std::move(fixed));
    auto quit = Item("FileQuit", fw::MenuItem::Kind::Quit);
    quit->SetKeyboardShortcut("Cmd+Q");
    file->Append(std::move(quit));
    bar.Append(std::move(file));
    // The application's bar is the one used when no window is open.
    app.SetMenuBar(&bar);
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // windows showing the bar go before the bar
  }

  // Each opened Doc shows the same bar, so window and application handlers compete for the same
  // items.
  Doc& Open(const std::string& title) {
    Doc& d = fw::Implicit<Doc>();
    d.SetTitle(title);
    d.SetMenuBar(&bar);
    return d;
  }

  // Declared before app, so the bar is destroyed after the application.
  fw::MenuBar bar;
  TestApp app;
};

TEST_F(ApplicationTest, RunOpensTheDefaultWindowAfterEventOpen) {
  // The log order proves Run calls Event_Open before the default-window function.
  const int rc = fw::Run(app, [] {
    g_log += "default ";
    fw::Implicit<Doc>();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(g_log, "appOpen default ");
  EXPECT_NE(fw::FindOpen<Doc>(), nullptr);
}

TEST_F(ApplicationTest, QuitInEventOpenSkipsTheDefaultWindow) {
  app.quitInOpen = true;
  bool opened = false;
  EXPECT_EQ(fw::Run(app, [&] { opened = true; }), 0);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(app.IsQuitting());
  // Reset clears the quitting state left by Quit.
  fw::test::Reset();
  EXPECT_FALSE(app.IsQuitting());
}

TEST_F(ApplicationTest, QuitRunsEveryCloseHandler) {
  Open("one");
  fw::Implicit<OtherDoc>().SetTitle("two");
  app.Quit(0);
  // find is used because the order in which the windows close is not fixed by the test.
  EXPECT_NE(g_log.find("close:one "), std::string::npos);
  EXPECT_NE(g_log.find("close:two "), std::string::npos);
  EXPECT_TRUE(fw::OpenWindows().empty());
  EXPECT_TRUE(app.IsQuitting());
}

// A window handler returning false passes the item on to the application's handler; returning true
// ends the search there.
TEST_F(ApplicationTest, MenuHandlersAskTheActiveWindowFirst) {
  Doc& d = Open("doc");
  std::string calls;
  bool windowHandles = false;
  d.AddMenuHandler("FileShow", [&] {
    calls += "window ";
    return windowHandles;
  });
  app.AddMenuHandler("FileShow", [&] {
    calls += "app ";
    return true;
  });
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileShow"));
  EXPECT_EQ(calls, "window app ");
  calls.clear();
  windowHandles = true;
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileShow"));
  EXPECT_EQ(calls, "window ");
}

// Choosing an item first runs the enable pass: the window's event, then the application's. An item
// is enabled only if some handler exists for it.
TEST_F(ApplicationTest, EnablePassFollowsHandlersThenTheEnableEvents) {
  Doc& d = Open("doc");
  d.AddMenuHandler("FileShow", [] { return true; });
  EXPECT_FALSE(fw::test::ChooseMenuItem("FileOther"));  // no handler anywhere: disabled
  EXPECT_EQ(g_log, "winEnable appEnable ");
  EXPECT_FALSE(bar.Child("FileOther")->Enabled());
  EXPECT_TRUE(bar.Child("FileShow")->Enabled());
  EXPECT_TRUE(bar.Child("FileQuit")->Enabled());   // quit needs no handler
  EXPECT_FALSE(bar.Child("FileFixed")->Enabled());  // not auto-enabled: left as set
  EXPECT_FALSE(fw::test::ChooseMenuItem("NoSuchItem"));

  // The events may change the automatic choice: the application's runs last.
  d.onEnable = [this] { bar.Child("FileShow")->SetEnabled(false); };
  app.onEnable = [this] { bar.Child("FileOther")->SetEnabled(true); };
  bool other = false;
  app.AddMenuHandler("FileOther", [&] { return other = true; });
  // The window's event disables FileShow despite its handler, so choosing it fails. The
  // application's event, running last, enables FileOther, so its handler runs.
  EXPECT_FALSE(fw::test::ChooseMenuItem("FileShow"));
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileOther"));
  EXPECT_TRUE(other);
}

// With no handler, the Quit item still quits: after the enable pass, the open Doc's close handler
// runs.
TEST_F(ApplicationTest, QuitItemWithoutHandlerQuits) {
  Open("doc");
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileQuit"));
  EXPECT_TRUE(app.IsQuitting());
  EXPECT_EQ(g_log, "winEnable appEnable close:doc ");
}

TEST_F(ApplicationTest, WithoutAWindowTheApplicationsBarIsUsed) {
  bool shown = false;
  app.AddMenuHandler("FileShow", [&] { return shown = true; });
  EXPECT_TRUE(fw::test::ChooseMenuItem("FileShow"));
  EXPECT_TRUE(shown);
}

}  // namespace
