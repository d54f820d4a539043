// The about window: its two states by the score-collector flag, the link, its layout and fonts.
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "app/App.h"
#include "app/Windows.h"
#include "help/wAbout.h"
#include "support/Placement.h"

namespace {

// Adds nothing to HelpTest; it only names the about-window suite.
class AboutWindowTest : public HelpTest {};

// The test's resources folder holds no pictures: the window opens without them.
TEST_F(AboutWindowTest, ShowsTheStatusAndLinkByTheScoreCollectorFlag) {
  // With the collector active the window is expected at 204 high without the link; without it, at
  // 224 with the link shown and enabled.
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
    // Reset for each case, so the window opens fresh and reads the flag set just below.
    fw::test::Reset();
    mGlobals::bScoreCollectorActive = c.active;
    wAbout& w = win::wAbout();

    EXPECT_TRUE(mGlobals::bAboutIsOpen);
    EXPECT_EQ(w.Width(), 520);
    EXPECT_EQ(w.Height(), c.height);
    EXPECT_EQ(w.stScoreCollector.Text(), c.status);
    EXPECT_EQ(w.stURL.Visible(), c.link);
    EXPECT_EQ(w.stURL.Enabled(), c.link);

    // Clicks the link in both cases: when it is hidden and disabled, no URL may be recorded.
    fw::test::Click(w.stURL);
    const std::vector<std::string> opened =
        c.link ? std::vector<std::string>{"https://tandrel-typing.example.org/score-collector/"}
               : std::vector<std::string>{};
    EXPECT_EQ(fw::test::Recorded().urls, opened);
    EXPECT_TRUE(mGlobals::bAboutIsOpen);  // the window stays open
  }
}

// Every control in its place and every text in the interface font at its size, as the widgets
// show them.
TEST_F(AboutWindowTest, ShowsTitleVersionAndStyledLinkAsLaidOut) {
  wAbout& w = win::wAbout();
  EXPECT_EQ(w.Title(), "About");
  EXPECT_EQ(w.stProgramTitle.Text(), "Tandrel Typing");
  EXPECT_EQ(w.stVersion.Text(), "v1.2");
  EXPECT_NE(w.stCredit1.Text(), "");
  EXPECT_NE(w.stCredit2.Text(), "");

  // The link's text, colour and underline sit on its caption, which is checked in its own row.
  const fw::StaticText& link = w.stURL.caption;
  EXPECT_EQ(link.Text(), "https://tandrel-typing.example.org/score-collector/");
  EXPECT_EQ(link.TextColor(), fw::RGB(0, 0, 255));

  // Zero marks a control with no text of its own; the loop below checks only its placement.
  constexpr int kCanvas = 0;  // no text of its own
  const struct {
    const fw::Control* control;
    const char* name;
    int left, top, width, height;
    int size;
    bool bold, underline;
  } rows[] = {
      {&w.stCredit1, "stCredit1", 20, 127, 480, 20, 12, false, false},
      {&w.stCredit2, "stCredit2", 20, 150, 480, 20, 12, false, false},
      {&w.Canvas1, "Canvas1", 8, 0, 122, 127, kCanvas, false, false},
      {&w.Canvas2, "Canvas2", 135, 6, 385, 58, kCanvas, false, false},
      {&w.stProgramTitle, "stProgramTitle", 20, 307, 358, 33, 24, true, false},
      {&w.stVersion, "stVersion", 444, 80, 68, 20, 10, false, false},
      {&w.stScoreCollector, "stScoreCollector", 21, 175, 479, 20, 12, false, false},
      {&w.stURL, "stURL", 20, 196, 480, 20, kCanvas, false, false},
      {&link, "stURL.caption", 20, 196, 480, 20, 12, false, true},
      {&w.Canvas3, "Canvas3", 144, 61, 295, 54, kCanvas, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const fw::Control& c = *r.control;
    ExpectPlaced(c, r.name, r.left, r.top, r.width, r.height);
    if (r.size == kCanvas) continue;
    EXPECT_EQ(c.TextFont(), "Geneva");
    EXPECT_EQ(c.TextSize(), r.size);
    EXPECT_EQ(c.Bold(), r.bold);
    EXPECT_EQ(c.Underline(), r.underline);
    // Besides the properties, the font, size, bold and underline must also be what the widget
    // actually draws.
    ExpectFontShown(c, "Geneva", r.size);
    const fw::test::Shown shown = fw::test::ShownBy(c);
    EXPECT_EQ(shown.bold, r.bold) << "on the screen";
    EXPECT_EQ(shown.underline, r.underline) << "on the screen";
  }

  // The pointing hand must show only while the mouse is over the link and return to the arrow when
  // it leaves.
  fw::test::Hover(w.stURL, true);
  EXPECT_EQ(w.stURL.MouseCursor(), fw::Cursor::PointingHand);
  fw::test::Hover(w.stURL, false);
  EXPECT_EQ(w.stURL.MouseCursor(), fw::Cursor::Arrow);
}

TEST_F(AboutWindowTest, CloseClearsTheOpenFlag) {
  wAbout& w = win::wAbout();
  fw::test::RequestClose(w);
  // Settle lets the requested close run before the flag and the open-window lookup are checked.
  fw::test::Settle();
  EXPECT_FALSE(mGlobals::bAboutIsOpen);
  EXPECT_EQ(fw::FindOpen<wAbout>(), nullptr);
}

}  // namespace
