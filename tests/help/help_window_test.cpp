// The help window: opening text, topic links, the home-page link, link styling, missing and
// foreign-encoded help files, and its open flag.
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "app/App.h"
#include "app/Windows.h"
#include "help/wHelp.h"

namespace {

struct TopicCase {
  LinkLabel wHelp::*label;
  const char* caption;
  const char* file;  // without ".txt"
  int top;
};

const std::vector<TopicCase> kTopics = {
    {&wHelp::StaticText2, "General Information", "ReadMeFirstMac1", 32},
    {&wHelp::StaticText3, "System Requirements", "ReadMeFirstMac2", 62},
    {&wHelp::StaticText4, "What's new in this version?", "ReadMeFirstMac3", 92},
    {&wHelp::StaticText5, "Frequently Asked Questions", "ReadMeFirstMac4", 122},
    {&wHelp::StaticText7, "Support", "ReadMeFirst6", 182},
    {&wHelp::StaticText8, "Use and Distribution", "ReadMeFirst7", 212},
    {&wHelp::StaticText9, "Other Titles", "ReadMeFirstMac8", 242},
};

class HelpWindowTest : public HelpTest {
 protected:
  void PutAllTexts() {
    PutResource("ReadMeFirst0.txt", "Welcome text");
    for (const TopicCase& t : kTopics) PutResource(std::string(t.file) + ".txt", std::string("Text of ") + t.file);
  }
};

TEST_F(HelpWindowTest, OpensOnTheWelcomeTextWithTheHomePageLink) {
  PutAllTexts();
  wHelp& w = win::wHelp();

  EXPECT_TRUE(mGlobals::bHelpIsOpen);
  EXPECT_EQ(w.Title(), "Help");
  EXPECT_EQ(w.Width(), 700);
  EXPECT_EQ(w.Height(), 500);
  EXPECT_EQ(w.EditField1.Text(), "Welcome text");
  EXPECT_TRUE(w.EditField1.ReadOnly());
  EXPECT_EQ(w.EditField1.TextSize(), 14);

  const fw::StaticText& home = w.StaticText1.caption;
  EXPECT_EQ(home.Text(), app::kHomePage);
  EXPECT_EQ(home.TextColor(), fw::RGB(255, 0, 0));
  EXPECT_TRUE(home.Underline());
  EXPECT_EQ(home.TextAlignment(), fw::Alignment::Center);
  EXPECT_EQ(home.TextSize(), 14);
  EXPECT_EQ(w.StaticText1.Top(), 473);
}

TEST_F(HelpWindowTest, EachTopicLinkShowsItsText) {
  PutAllTexts();
  wHelp& w = win::wHelp();
  for (const TopicCase& t : kTopics) {
    SCOPED_TRACE(t.caption);
    LinkLabel& link = w.*t.label;
    EXPECT_EQ(link.caption.Text(), t.caption);
    EXPECT_EQ(link.caption.TextColor(), fw::RGB(0, 0, 255));
    EXPECT_TRUE(link.caption.Underline());
    EXPECT_EQ(link.caption.TextSize(), 12);
    EXPECT_EQ(link.Top(), t.top);
    fw::test::Click(link);
    EXPECT_EQ(w.EditField1.Text(), std::string("Text of ") + t.file);
  }
  EXPECT_TRUE(fw::test::Recorded().urls.empty());
}

TEST_F(HelpWindowTest, FontSizesFollowTheBaseSize) {
  mGlobals::sTheFont = "Helvetica";
  mGlobals::iTheFontSize = 9;
  wHelp& w = win::wHelp();
  EXPECT_EQ(w.EditField1.TextFont(), "Helvetica");
  EXPECT_EQ(w.EditField1.TextSize(), 11);
  EXPECT_EQ(w.StaticText1.caption.TextSize(), 11);
  EXPECT_EQ(w.StaticText9.caption.TextFont(), "Helvetica");
  EXPECT_EQ(w.StaticText9.caption.TextSize(), 9);
}

TEST_F(HelpWindowTest, HomePageLinkOpensTheHomePageAndKeepsTheText) {
  PutAllTexts();
  wHelp& w = win::wHelp();
  fw::test::Click(w.StaticText4);
  fw::test::Click(w.StaticText1);
  EXPECT_EQ(fw::test::Recorded().urls, std::vector<std::string>{app::kHomePage});
  EXPECT_EQ(w.EditField1.Text(), "Text of ReadMeFirstMac3");
  EXPECT_TRUE(mGlobals::bHelpIsOpen);
}

TEST_F(HelpWindowTest, EveryLinkShowsThePointingHandWhileHovered) {
  wHelp& w = win::wHelp();
  for (LinkLabel* link : {&w.StaticText1, &w.StaticText2, &w.StaticText3, &w.StaticText4,
                          &w.StaticText5, &w.StaticText7, &w.StaticText8, &w.StaticText9}) {
    SCOPED_TRACE(link->Name());
    EXPECT_EQ(link->MouseCursor(), fw::Cursor::Arrow);
    fw::test::Hover(*link, true);
    EXPECT_EQ(link->MouseCursor(), fw::Cursor::PointingHand);
    fw::test::Hover(*link, false);
    EXPECT_EQ(link->MouseCursor(), fw::Cursor::Arrow);
  }
}

TEST_F(HelpWindowTest, MissingHelpFilesShowAnEmptyText) {
  PutResource("ReadMeFirstMac1.txt", "General");  // everything else is missing
  wHelp& w = win::wHelp();
  EXPECT_EQ(w.EditField1.Text(), "");
  fw::test::Click(w.StaticText2);
  EXPECT_EQ(w.EditField1.Text(), "General");
  fw::test::Click(w.StaticText3);
  EXPECT_EQ(w.EditField1.Text(), "");
}

// Help files may come from any editor: Latin-1 bytes and old line ends still read correctly.
TEST_F(HelpWindowTest, ForeignEncodingsAndLineEndsAreShownReadably) {
  struct Case {
    const char* bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"caf\xC3\xA9\nna\xC3\xAFve", "caf\xC3\xA9\nna\xC3\xAFve"},  // UTF-8 kept
      {"caf\xE9\r\nna\xEFve", "caf\xC3\xA9\nna\xC3\xAFve"},        // Latin-1, CRLF
      {"one\rtwo\r", "one\ntwo\n"},                                // old Mac line ends
      {"cut \xC3", "cut \xC3\x83"},                                // a cut UTF-8 sequence
  };
  wHelp& w = win::wHelp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    resources::ResetCaches();
    PutResource("ReadMeFirst6.txt", c.bytes);
    fw::test::Click(w.StaticText7);
    EXPECT_EQ(w.EditField1.Text(), c.shown);
  }
}

TEST_F(HelpWindowTest, ATopicIsShownFromItsFirstLine) {
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "Line " + std::to_string(i) + "\n";
  PutResource("ReadMeFirstMac4.txt", longText);
  wHelp& w = win::wHelp();
  fw::test::Click(w.StaticText5);
  EXPECT_EQ(w.EditField1.SelStart(), 0);
}

TEST_F(HelpWindowTest, ReopeningStartsAgainOnTheWelcomeText) {
  PutAllTexts();
  wHelp& first = win::wHelp();
  fw::test::Click(first.StaticText8);
  fw::test::RequestClose(first);  // the window manager's close button
  fw::test::Settle();
  EXPECT_FALSE(mGlobals::bHelpIsOpen);
  EXPECT_EQ(fw::FindOpen<wHelp>(), nullptr);

  wHelp& second = win::wHelp();
  EXPECT_TRUE(mGlobals::bHelpIsOpen);
  EXPECT_EQ(second.EditField1.Text(), "Welcome text");
}

// The game's own help files are all there and none is empty.
TEST_F(HelpWindowTest, TheGameShipsEveryHelpText) {
  UseGameResources();
  wHelp& w = win::wHelp();
  EXPECT_NE(w.EditField1.Text(), "");
  for (const TopicCase& t : kTopics) {
    SCOPED_TRACE(t.file);
    fw::test::Click(w.*t.label);
    EXPECT_NE(w.EditField1.Text(), "");
  }
}

}  // namespace
