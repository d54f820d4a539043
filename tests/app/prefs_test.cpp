// The preferences reader: only a first line of exactly "0" turns sound off; the user's file
// decides over the shared one.
#include <optional>

#include "AppTestSupport.h"

namespace {

// File name the reader looks for in both the user's and the shared preferences folder.
constexpr char kPref[] = "TandrelTypingv1xPref";
const std::string kUnreadable = "<unreadable>";  // marker: an entry that exists but is no file

// user and shared give each folder's file contents, with nullopt for no file; soundOn is the
// expected result.
struct PrefCase {
  const char* what;
  std::optional<std::string> user;
  std::optional<std::string> shared;
  bool soundOn;
};
// Makes the test output show each case by its name.
void PrintTo(const PrefCase& c, std::ostream* os) { *os << c.what; }


// No contents means no file is placed in that folder.
void Place(const fw::FolderItem& folder, const std::optional<std::string>& contents) {
  if (!contents) return;
  if (*contents == kUnreadable) MakeUnreadable(folder, kPref);
  else WriteFile(folder, kPref, *contents);
}

class PrefFileTest : public AppTest, public ::testing::WithParamInterface<PrefCase> {};

TEST_P(PrefFileTest, ReadsTheSoundSetting) {
  const PrefCase& c = GetParam();
  Place(fw::SpecialFolder::Preferences(), c.user);
  Place(fw::SpecialFolder::SharedPreferences(), c.shared);
  TestApp application;
  // mSetGlobals runs first, so the reader starts from the defaults; with no file sound stays on.
  application.mSetGlobals();
  application.mReadPrefFile();
  EXPECT_EQ(mGlobals::bSoundOn, c.soundOn);
}

// Only a first line of exactly "0" turns sound off, with any line ending or none; a blank, "00", a
// word or an empty file leaves it on. A user file decides over the shared one, and an unreadable
// entry in either folder leaves sound on.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefFileTest,
    ::testing::Values(
        PrefCase{"NoFile", std::nullopt, std::nullopt, true},
        PrefCase{"ZeroLF", "0\n", std::nullopt, false},
        PrefCase{"ZeroCRLF", "0\r\n", std::nullopt, false},
        PrefCase{"ZeroCR", "0\r", std::nullopt, false},
        PrefCase{"ZeroNoLineEnd", "0", std::nullopt, false},
        PrefCase{"ZeroThenMoreLines", "0\n1\n", std::nullopt, false},
        PrefCase{"One", "1\n", std::nullopt, true},
        PrefCase{"EmptyFile", "", std::nullopt, true},
        PrefCase{"EmptyFirstLine", "\n0\n", std::nullopt, true},
        PrefCase{"LeadingBlank", " 0\n", std::nullopt, true},
        PrefCase{"TrailingBlank", "0 \n", std::nullopt, true},
        PrefCase{"DoubleZero", "00\n", std::nullopt, true},
        PrefCase{"Word", "off\n", std::nullopt, true},
        PrefCase{"UserOneBeatsSharedZero", "1\n", "0\n", true},
        PrefCase{"UserZeroBeatsSharedOne", "0\n", "1\n", false},
        PrefCase{"SharedOnly", std::nullopt, "0\n", false},
        PrefCase{"UnreadableUserFileLeavesSoundOn", kUnreadable, "0\n", true},
        PrefCase{"UnreadableSharedFileLeavesSoundOn", std::nullopt, kUnreadable, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
