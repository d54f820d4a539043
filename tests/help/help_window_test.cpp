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
  const std::string& (*text)();  // its getter
};

const std::vector<TopicCase> kTopics = {
    {&wHelp::StaticText2, "General Information", "ReadMeFirstMac1", 32, ReadMeFirstMac1},
    {&wHelp::StaticText3, "System Requirements", "ReadMeFirstMac2", 62, ReadMeFirstMac2},
    {&wHelp::StaticText4, "What's new in this version?", "ReadMeFirstMac3", 92, ReadMeFirstMac3},
    {&wHelp::StaticText5, "Frequently Asked Questions", "ReadMeFirstMac4", 122, ReadMeFirstMac4},
    {&wHelp::StaticText7, "Support", "ReadMeFirst6", 182, ReadMeFirst6},
    {&wHelp::StaticText8, "Use and Distribution", "ReadMeFirst7", 212, ReadMeFirst7},
    {&wHelp::StaticText9, "Other Titles", "ReadMeFirstMac8", 242, ReadMeFirstMac8},
};

class HelpWindowTest : public HelpTest {
 protected:
  void PutAllTexts() {
    PutResource("ReadMeFirst0.txt", "Welcome text");
    for (const TopicCase& t : kTopics) PutResource(std::string(t.file) + ".txt", std::string("Text of ") + t.file);
  }
  // Shows a help file of these bytes, read afresh, through the "Support" topic.
  std::string ShowFile(wHelp& w, const std::string& bytes) {
    resources::ResetCaches();
    PutResource("ReadMeFirst6.txt", bytes);
    fw::test::Click(w.StaticText7);
    return w.EditField1.Text();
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
    EXPECT_EQ(ShowFile(w, c.bytes), c.shown);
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

// The game's own help files are all there, none is empty, and each shows exactly as written.
TEST_F(HelpWindowTest, TheGameShipsEveryHelpText) {
  UseGameResources();
  wHelp& w = win::wHelp();
  EXPECT_NE(w.EditField1.Text(), "");
  EXPECT_EQ(w.EditField1.Text(), ReadMeFirst0());
  for (const TopicCase& t : kTopics) {
    SCOPED_TRACE(t.file);
    fw::test::Click(w.*t.label);
    EXPECT_NE(w.EditField1.Text(), "");
    EXPECT_EQ(w.EditField1.Text(), t.text());
  }
}

// Splits the shown text into its lines, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1)
    lines.push_back(text.substr(pos, nl - pos));
  lines.push_back(text.substr(pos));
  return lines;
}

// A line far longer than any paragraph is broken into lines of at most 2000 characters,
// after a space where one lies late enough, else between characters; nothing is lost.
TEST_F(HelpWindowTest, ALineFarLongerThanAnyParagraphIsBroken) {
  const std::string smile = "\xF0\x9F\x98\x80";
  std::string smiles;
  for (int i = 0; i < 3000; ++i) smiles += smile;
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::size_t> lineChars;  // characters of each line shown
  };
  const std::vector<Case> cases = {
      {"2000 characters stay one line", std::string(2000, 'a') + "\nb", {2000, 1}},
      {"2001 are broken", std::string(2001, 'a'), {2000, 1}},
      {"after the last space", std::string(1200, 'a') + " " + std::string(1500, 'b') + " " + std::string(1000, 'c'), {1201, 1501, 1000}},
      {"a space in the first half is not used", std::string(900, 'a') + " " + std::string(1500, 'b'), {2000, 401}},
      {"characters, not bytes", smiles + "\r\n", {2000, 1000, 0}},
  };
  wHelp& w = win::wHelp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = ShowFile(w, c.file);
    std::vector<std::size_t> lineChars;
    std::string joined;
    for (const std::string& line : Lines(shown)) {
      lineChars.push_back(static_cast<std::size_t>(fw::Len(line)));
      joined += line;
    }
    EXPECT_EQ(lineChars, c.lineChars);
    std::string kept = fw::ReplaceAll(c.file, "\r\n", "");
    kept = fw::ReplaceAll(kept, "\n", "");
    EXPECT_EQ(joined, kept) << "every character is kept";
  }
}

// A help file of one 1 MB line opens with as much of it as is read of any help file (256 kB),
// as lines of at most 2000 characters.
TEST_F(HelpWindowTest, AHelpFileOfOneMegabyteLineOpens) {
  std::string line;
  while (line.size() < 1024 * 1024) line += "abcdefghij";
  line.resize(1024 * 1024);
  PutResource("ReadMeFirst0.txt", line);
  wHelp& w = win::wHelp();
  const std::string shown = w.EditField1.Text();
  const std::vector<std::string> lines = Lines(shown);
  EXPECT_EQ(lines.size(), 132u);  // 131 lines of 2000, and the rest
  for (const std::string& l : lines) ASSERT_LE(l.size(), 2000u);
  EXPECT_EQ(fw::ReplaceAll(shown, "\n", ""), line.substr(0, 256 * 1024));
}

}  // namespace
