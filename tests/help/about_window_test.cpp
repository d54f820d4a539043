// The about window: its two states by the score-collector flag, the link, fonts and pictures.
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "app/App.h"
#include "app/Windows.h"
#include "help/wAbout.h"

namespace {

class AboutWindowTest : public HelpTest {};

// The test's resources folder holds no pictures: the window opens without them.
TEST_F(AboutWindowTest, ShowsTheStatusAndLinkByTheScoreCollectorFlag) {
  struct Case {
    bool active;
    int height;
    const char* status;
    bool link;
  };
  const Case cases[] = {
      {true, 204, "TDS Score Collector compatibility is active.", false},
      {false, 224, "Collect results via the network using TDS Score Collector utility.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active ? "collector active" : "collector not active");
    fw::test::Reset();
    mGlobals::bScoreCollectorActive = c.active;
    wAbout& w = win::wAbout();

    EXPECT_TRUE(mGlobals::bAboutIsOpen);
    EXPECT_EQ(w.Width(), 520);
    EXPECT_EQ(w.Height(), c.height);
    EXPECT_EQ(w.stScoreCollector.Text(), c.status);
    EXPECT_EQ(w.stURL.Visible(), c.link);
    EXPECT_EQ(w.stURL.Enabled(), c.link);

    fw::test::Click(w.stURL);
    const std::vector<std::string> opened =
        c.link ? std::vector<std::string>{"https://tandrel-typing.example.org/score-collector/"}
               : std::vector<std::string>{};
    EXPECT_EQ(fw::test::Recorded().urls, opened);
    EXPECT_TRUE(mGlobals::bAboutIsOpen);  // the window stays open
  }
}

TEST_F(AboutWindowTest, ShowsTitleVersionAndStyledLink) {
  wAbout& w = win::wAbout();
  EXPECT_EQ(w.Title(), "About");
  EXPECT_EQ(w.stProgramTitle.Text(), "Tandrel Typing");
  EXPECT_TRUE(w.stProgramTitle.Bold());
  EXPECT_EQ(w.stProgramTitle.TextSize(), 24);
  EXPECT_EQ(w.stVersion.Text(), "v1.2");
  EXPECT_EQ(w.stVersion.TextSize(), 10);
  EXPECT_EQ(w.stScoreCollector.TextSize(), 12);
  EXPECT_NE(w.stCredit1.Text(), "");
  EXPECT_NE(w.stCredit2.Text(), "");

  const fw::StaticText& link = w.stURL.caption;
  EXPECT_EQ(link.Text(), "https://tandrel-typing.example.org/score-collector/");
  EXPECT_EQ(link.TextColor(), fw::RGB(0, 0, 255));
  EXPECT_TRUE(link.Underline());
  EXPECT_EQ(link.TextFont(), "Geneva");
  EXPECT_EQ(link.TextSize(), 12);

  fw::test::Hover(w.stURL, true);
  EXPECT_EQ(w.stURL.MouseCursor(), fw::Cursor::PointingHand);
  fw::test::Hover(w.stURL, false);
  EXPECT_EQ(w.stURL.MouseCursor(), fw::Cursor::Arrow);
}

TEST_F(AboutWindowTest, CloseClearsTheOpenFlag) {
  wAbout& w = win::wAbout();
  fw::test::RequestClose(w);
  fw::test::Settle();
  EXPECT_FALSE(mGlobals::bAboutIsOpen);
  EXPECT_EQ(fw::FindOpen<wAbout>(), nullptr);
}

}  // namespace
