// Reading the high-score file at start-up.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ScoresTestSupport.h"
#include "scores/HighScoreFile.h"

namespace {

// The name the reader looks up in the shared documents folder; Write stores test files under it,
// and the unreadable case makes this same entry unreadable.
constexpr char kFile[] = "TDSTypingHighScores";

// The file as the game writes it: every line scrambled with variant 2.
std::string Scrambled(const std::vector<std::string>& lines, const std::string& eol = "\n") {
  // Each line is encoded on its own and followed by `eol`, the last one too. So Table(2) gives
  // four encoded lines and a file that ends with a line end.
  std::string out;
  for (const std::string& line : lines) out += mGlobals::mEncodeWordReverse2(line) + eol;
  return out;
}

// Returns 2 * slots lines as detail, score pairs. Slot i scores 1000 - 100 * i, so Table(4) holds
// 1000, 900, 800 and 700; ExpectTable checks against the same pattern.
std::vector<std::string> Table(int slots) {
  std::vector<std::string> lines;
  for (int i = 0; i < slots; ++i) {
    lines.push_back("Player " + std::to_string(i) + ", Numbers - Drop 100 - Easy");
    lines.push_back(std::to_string(1000 - 100 * i));
  }
  return lines;
}

class HighScoreReadTest : public ScoresTest {
 protected:
  // All ten slots start as the empty entry, "No Score" with 0, so any slot the reader leaves alone
  // shows up in ExpectTable's empty branch.
  void SetUp() override {
    ScoresTest::SetUp();
    for (std::size_t i = 0; i < 10; ++i) {
      mGlobals::sHSDetail[i] = "No Score";
      mGlobals::iHSScore[i] = 0;
    }
  }
  static void Write(const std::string& bytes) { WriteFile(fw::SpecialFolder::SharedDocuments(), kFile, bytes); }
  // Slots [0, filled) hold Table()'s entries, the rest the empty entry.
  static void ExpectTable(std::size_t filled) {
    for (std::size_t i = 0; i < 10; ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      if (i < filled) {
        EXPECT_EQ(mGlobals::sHSDetail[i], "Player " + std::to_string(i) + ", Numbers - Drop 100 - Easy");
        EXPECT_EQ(mGlobals::iHSScore[i], 1000 - 100 * static_cast<int>(i));
      } else {
        EXPECT_EQ(mGlobals::sHSDetail[i], "No Score");
        EXPECT_EQ(mGlobals::iHSScore[i], 0);
      }
    }
  }
};

TEST_F(HighScoreReadTest, MissingFileKeepsTheEmptyTable) {
  highscores::Read();
  ExpectTable(0);
}

TEST_F(HighScoreReadTest, FullFileFillsEverySlot) {
  Write(Scrambled(Table(10)));
  highscores::Read();
  ExpectTable(10);
}

TEST_F(HighScoreReadTest, AcceptsEveryLineEnd) {
  // Plain "\n" is covered by FullFileFillsEverySlot; here each pass rewrites the same file with a
  // different line end and reads it again.
  for (const std::string eol : {"\r\n", "\r"}) {
    SCOPED_TRACE(eol == "\r" ? "CR" : "CRLF");
    Write(Scrambled(Table(10), eol));
    highscores::Read();
    ExpectTable(10);
  }
}

TEST_F(HighScoreReadTest, ShortFileFillsTheLeadingSlots) {
  auto lines = Table(4);
  lines.pop_back();  // 7 lines: slot 3 gets its detail, keeps score 0
  Write(Scrambled(lines));
  highscores::Read();

  // Slots 0 to 2 are complete pairs and score 1000, 900 and 800. Slots 4 to 9 had no lines at all.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mGlobals::iHSScore[i], 1000 - 100 * static_cast<int>(i));
  EXPECT_EQ(mGlobals::sHSDetail[3], "Player 3, Numbers - Drop 100 - Easy");
  EXPECT_EQ(mGlobals::iHSScore[3], 0);
  for (std::size_t i = 4; i < 10; ++i) EXPECT_EQ(mGlobals::sHSDetail[i], "No Score");
}

TEST_F(HighScoreReadTest, LinesAfterTheTwentiethAreIgnored) {
  auto lines = Table(10);
  // Ten more lines would make 30; these five make 25, and only the first twenty (ten detail, score
  // pairs) may land in the table.
  for (const char* extra : {"Intruder, X", "99999", "more", "5", "tail"}) lines.push_back(extra);
  Write(Scrambled(lines));
  highscores::Read();
  ExpectTable(10);
}

TEST_F(HighScoreReadTest, EmptyOrUnreadableFileKeepsTheEmptyTable) {
  Write("");
  highscores::Read();
  ExpectTable(0);

  // The empty file written above is removed first, so that MakeUnreadable acts on a fresh entry
  // under the same name.
  std::filesystem::remove(highscores::File().NativePath());
  MakeUnreadable(fw::SpecialFolder::SharedDocuments(), kFile);
  highscores::Read();
  ExpectTable(0);
}

TEST_F(HighScoreReadTest, ScoresAreParsedWithoutOverflow) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"-250", -250},
      {"abc", 0},
      {"", 0},
      {"12abc", 12},
      {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
      {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  // Each case becomes a "Slot" detail line followed by its score text, so case i lands in slot i
  // and the eight cases fill slots 0 to 7. Text that is not a number reads as 0, leading digits
  // are kept ("12abc" gives 12), and out-of-range values clamp to the int32 limits.
  std::vector<std::string> lines;
  for (const auto& [text, value] : cases) {
    lines.push_back("Slot");
    lines.push_back(text);
  }
  Write(Scrambled(lines));
  highscores::Read();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(mGlobals::iHSScore[i], cases[i].second) << "score line \"" << cases[i].first << "\"";
}

TEST_F(HighScoreReadTest, DetailTextsKeepPunctuationAndNonAsciiLetters) {
  Write(Scrambled({"Zoë \"Z\" O'Brien, Countries - 3:00 Countdown - Hard", "42"}));
  highscores::Read();
  EXPECT_EQ(mGlobals::sHSDetail[0], "Zoë \"Z\" O'Brien, Countries - 3:00 Countdown - Hard");
  EXPECT_EQ(mGlobals::iHSScore[0], 42);
}

}  // namespace
