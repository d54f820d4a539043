// The score collector's key file: line 2 names the group; looked up beside the program only.
#include <filesystem>
#include <optional>

#include "ScoresTestSupport.h"
#include "scores/ScoreCollectorKeyFile.h"

namespace {

// The key file's name, checked both beside the program and in the working directory.
constexpr char kKey[] = "ScoreCollectorKeyFile";
// A contents value that is never written: the test makes the file unreadable instead.
const std::string kUnreadable = "<unreadable>";

// `active` and `progId` are the globals expected after ReadKeyFile.
struct KeyCase {
  const char* what;
  std::optional<std::string> contents;  // in the application folder; nullopt: no file
  bool active;
  std::string progId;
};
// Lets the test framework print a case by its label instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }


class KeyFileTest : public ScoresTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    ScoresTest::SetUp();
    // Stale values from elsewhere must not survive the reader.
    mGlobals::bScoreCollectorActive = true;
    mGlobals::sScoreCollectorProgID = "stale group";
  }
};

TEST_P(KeyFileTest, ReadsTheGroupName) {
  const KeyCase& c = GetParam();
  const fw::FolderItem folder = fw::SpecialFolder::ApplicationFolder();
  // The sentinel is checked first, so "<unreadable>" is never written as real contents.
  if (c.contents && *c.contents == kUnreadable) MakeUnreadable(folder, kKey);
  else if (c.contents) WriteFile(folder, kKey, *c.contents);

  scorecollector::ReadKeyFile();
  EXPECT_EQ(mGlobals::bScoreCollectorActive, c.active);
  EXPECT_EQ(mGlobals::sScoreCollectorProgID, c.progId);
}

// The first line is ignored and only the second is taken, with CR and CRLF accepted. The group is
// active only from five characters on: "abcd" is kept but inactive. "Grüß" is four characters in
// six bytes and stays inactive. Missing, empty or unreadable files clear the name to "".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFileTest,
    ::testing::Values(KeyCase{"Missing", std::nullopt, false, ""},
                      KeyCase{"Empty", "", false, ""},
                      KeyCase{"OneLine", "collector 3\n", false, ""},
                      KeyCase{"EmptySecondLine", "x\n\nGroup5\n", false, ""},
                      KeyCase{"FourCharacters", "x\nabcd\n", false, "abcd"},
                      KeyCase{"FiveCharacters", "x\nabcde\n", true, "abcde"},
                      KeyCase{"NoFinalLineEnd", "x\nabcde", true, "abcde"},
                      KeyCase{"CRLF", "x\r\nClass7\r\nignored\r\n", true, "Class7"},
                      KeyCase{"CR", "x\rClass7\rignored\r", true, "Class7"},
                      KeyCase{"BlanksCountAndStay", "x\n abc \n", true, " abc "},
                      KeyCase{"CharactersNotBytes", "x\nGrüß\n", false, "Grüß"},
                      KeyCase{"Unreadable", kUnreadable, false, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// A key file in the working directory is never used; only the one beside the program counts.
TEST_F(ScoresTest, KeyFileIsLookedUpBesideTheProgramNotInTheWorkingDirectory) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path cwd = fw::test::TempRoot() + "/cwd";
  std::filesystem::create_directories(cwd);
  WriteFile(fw::FolderItem(cwd.string()), kKey, "x\nPlantedGroup\n");
  // This changes the whole process's working directory; it is put back before the expectations
  // run.
  std::filesystem::current_path(cwd);

  scorecollector::ReadKeyFile();
  EXPECT_FALSE(mGlobals::bScoreCollectorActive);
  EXPECT_EQ(mGlobals::sScoreCollectorProgID, "");

  // "RealGroup" passes the same check, so the first read's empty result comes from where the
  // reader looks, not from the contents.
  WriteFile(fw::SpecialFolder::ApplicationFolder(), kKey, "x\nRealGroup\n");
  scorecollector::ReadKeyFile();
  std::filesystem::current_path(previous);
  EXPECT_TRUE(mGlobals::bScoreCollectorActive);
  EXPECT_EQ(mGlobals::sScoreCollectorProgID, "RealGroup");
}

}  // namespace
