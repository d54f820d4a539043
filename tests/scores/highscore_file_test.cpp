// The high-score file's writer: exact bytes, reading back, line breaks and byte-order marks
// in entries, and writes that fail or are cut short.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "ScoreWindowsFixture.h"
#include "framework/files/Files.h"

namespace fs = std::filesystem;

namespace {

using namespace scoretest;

class HighScoreFileTest : public ScoreWindowsTest {};

// Writes are cut off after `bytes` bytes while this lives: an interrupted write (disk full)
// that no permission setting can imitate when the tests run as root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(HighScoreFileTest, RoundTripKeepsEveryTextAndScore) {
  Table t = EmptyTable();
  t.detail[0] = "Zoë Ünal, Fruits and Vegetables - 3:00 Countdown - Hard";
  t.score[0] = std::numeric_limits<std::int32_t>::max();
  t.detail[1] = "  , € ß; \"quoted\" - 10 Hit Bottom - Medium";
  t.score[1] = 7;
  t.detail[2] = "No Score, Numbers - Drop 100 - Easy";  // a real entry, not an empty slot
  t.score[2] = -1;
  t.detail[3] = "";
  t.score[3] = std::numeric_limits<std::int32_t>::min();
  SetTable(t);

  ASSERT_TRUE(highscores::Write());
  EXPECT_EQ(ReadBytes(HighScorePath()), ExpectedFileBytes(t));

  SetTable(EmptyTable());
  highscores::Read();
  EXPECT_EQ(CurrentTable(), t);
}

// The table that the golden file holds, in plain text.
Table GoldenTable() {
  const std::pair<const char*, std::int32_t> slots[] = {
      {"Zoë Ünal, Fruits and Vegetables - 3:00 Countdown - Hard", 48210},
      {"Ann, Numbers - Drop 100 - Easy", 9870},
      {"Bob O'Neil, Science Fiction - Infinite Drop - Medium", 7425},
      {"No Score, Letters - 10 Hit Bottom - Easy", 5000},
      {"Kim, Countries - 5:00 Countdown - Hard", 1236},
      {"José, Sports - Drop 100 - Medium", 964},
      {"Quinn, Technology - 10 Hit Bottom - Hard", 310},
      {"Xavier, Words from Nursery Rhymes - Infinite Drop - Easy", 87},
      {"Yvonne, Animals - Drop 100 - Easy", 0},
      {"Walt, Parts of the Body - 3:00 Countdown - Medium", std::numeric_limits<std::int32_t>::min()},
  };
  Table t;
  for (std::size_t i = 0; i < 10; ++i) {
    t.detail[i] = slots[i].first;
    t.score[i] = slots[i].second;
  }
  return t;
}

// A file as players already have it, scrambled by hand: the reader must take it in and the
// writer must give back the very same bytes, or a new build would lose every stored table.
TEST_F(HighScoreFileTest, GoldenFileIsReadAndWrittenByteForByte) {
  const std::string golden = ReadBytes(TANDREL_TEST_DATA_DIR "/scores/highscores.golden");
  ASSERT_FALSE(golden.empty()) << "golden high-score file missing";
  WriteFile(fw::SpecialFolder::SharedDocuments(), highscores::kFileName, golden);

  highscores::Read();
  EXPECT_EQ(CurrentTable(), GoldenTable());

  fs::remove(HighScorePath());
  SetTable(GoldenTable());
  ASSERT_TRUE(highscores::Write());
  EXPECT_EQ(ReadBytes(HighScorePath()), golden);
}

// Line breaks would shift every later line; a U+FEFF (UTF-8 EF BB BF) that starts the file
// would be lost to the reader, which drops a byte-order mark there.
TEST_F(HighScoreFileTest, LineBreaksAndByteOrderMarksInEntriesAreTakenOut) {
  Table t = FullTable();
  t.detail[0] = "\xEF\xBB\xBF\xEF\xBB\xBF" "Ann\nLee, Numbers - Drop 100 - Easy";
  t.detail[4] = "Bo\r\nb\r, Sports - Drop 100 - Hard";
  t.detail[5] = "Kim\xEF\xBB\xBF, Sports - Drop 100 - Hard";
  t.detail[9] = "\n";
  SetTable(t);

  ASSERT_TRUE(highscores::Write());

  Table clean = t;
  clean.detail[0] = "AnnLee, Numbers - Drop 100 - Easy";
  clean.detail[4] = "Bob, Sports - Drop 100 - Hard";
  clean.detail[5] = "Kim, Sports - Drop 100 - Hard";
  clean.detail[9] = "";
  EXPECT_EQ(ReadBytes(HighScorePath()), ExpectedFileBytes(clean));

  SetTable(EmptyTable());
  highscores::Read();
  EXPECT_EQ(CurrentTable(), clean);
}

TEST_F(HighScoreFileTest, UnwritableTargetsFailQuietlyAndKeepTheTable) {
  // Each case makes the file impossible to create in its own way. Permissions stop nobody
  // when the tests run as root, so the read-only folder is tried only otherwise.
  struct Case {
    const char* what;
    void (*block)();
  };
  std::vector<Case> cases = {
      {"the folder's path is a regular file",
       [] {
         fs::create_directories(fs::path(HighScorePath()).parent_path().parent_path());
         WriteBytes(fs::path(HighScorePath()).parent_path(), "not a folder");
       }},
      {"the file's path is a folder", [] { fs::create_directories(HighScorePath()); }},
  };
  if (geteuid() != 0) {
    cases.push_back({"the folder is read-only", [] {
                       const fs::path folder = fs::path(HighScorePath()).parent_path();
                       fs::create_directories(folder);
                       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                     }});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    c.block();
    SetTable(FullTable());

    EXPECT_FALSE(highscores::Write());
    EXPECT_EQ(CurrentTable(), FullTable());
    EXPECT_FALSE(fs::is_regular_file(HighScorePath()));
  }
}

TEST_F(HighScoreFileTest, InterruptedWriteLeavesThePreviousFileWhole) {
  SetTable(FullTable());
  ASSERT_TRUE(highscores::Write());
  const std::string before = ReadBytes(HighScorePath());

  Table changed = FullTable();
  changed.detail[0] = "Someone Else, Letters - Drop 100 - Easy";
  SetTable(changed);
  {
    FileSizeLimit limit(16);
    EXPECT_FALSE(highscores::Write());
  }

  EXPECT_EQ(ReadBytes(HighScorePath()), before);
  EXPECT_EQ(CurrentTable(), changed);
  // No temporary file is left behind beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(HighScorePath()).parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
