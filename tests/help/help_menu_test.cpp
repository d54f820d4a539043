// The Help menu opens one help window and one about window, whatever window is in front.
#include <string>

#include "HelpTestSupport.h"
#include "app/App.h"
#include "app/Windows.h"
#include "help/wAbout.h"
#include "help/wHelp.h"

namespace {

class HelpMenuTest : public HelpTest {
 protected:
  // Base set-up comes first, then the game's own resources and the application; the splash window
  // is opened last so that a window is in front before any menu item is chosen.
  void SetUp() override {
    HelpTest::SetUp();
    UseGameResources();
    app::SetUp(application_);
    fw::Run(application_, [] { win::wSplash(); });
  }
  App application_;
};

// typeid on the dereferenced pointer gives each window's dynamic type, and the comparison is
// exact, so windows of a subclass are not counted.
int CountOpen(const std::type_info& type) {
  int n = 0;
  for (fw::Window* w : fw::OpenWindows())
    if (typeid(*w) == type) ++n;
  return n;
}

TEST_F(HelpMenuTest, EachHelpItemKeepsOneWindow) {
  struct Case {
    const char* item;
    const std::type_info& type;
    bool* flag;
  };
  const Case cases[] = {
      {"HelpHelp", typeid(wHelp), &mGlobals::bHelpIsOpen},
      {"HelpAbout", typeid(wAbout), &mGlobals::bAboutIsOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case starts closed, so the case before it must have left its flag false.
    EXPECT_FALSE(*c.flag);
    ASSERT_TRUE(fw::test::ChooseMenuItem(c.item));
    fw::Window* first = fw::ActiveWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(typeid(*first), c.type);
    EXPECT_TRUE(*c.flag);

    ASSERT_TRUE(fw::test::ChooseMenuItem(c.item));  // again, from the window itself
    EXPECT_EQ(CountOpen(c.type), 1);
    EXPECT_EQ(fw::ActiveWindow(), first);

    first->Close();
    // Settle lets the close run to its end before the flag and the count are checked.
    fw::test::Settle();
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(CountOpen(c.type), 0);
  }
}

TEST_F(HelpMenuTest, ChoosingHelpAgainKeepsTheTopicShown) {
  ASSERT_TRUE(fw::test::ChooseMenuItem("HelpHelp"));
  wHelp& w = *fw::FindOpen<wHelp>();
  // Choosing a topic changes the text from the welcome text, so a reset on the second choice would
  // show.
  fw::test::Click(w.StaticText3);
  const std::string topic = w.EditField1.Text();
  ASSERT_TRUE(fw::test::ChooseMenuItem("HelpHelp"));
  EXPECT_EQ(fw::FindOpen<wHelp>(), &w);
  EXPECT_EQ(w.EditField1.Text(), topic);
}

}  // namespace
