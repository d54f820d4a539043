// Start-up: the system check, the defaults, the readers' place in the sequence, the Help menu.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <typeindex>
#include <vector>

#include "AppTestSupport.h"
#include "app/MenuBar1.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "screens/wPreferences.h"
#include "screens/wSplash.h"

namespace {

// The refused cases compare the recorded messages against a vector holding only this string, so
// any change in its wording or spacing, including the two spaces after the first sentence, fails
// them.
constexpr char kRefusal[] =
    "This version of this program requires Mac OS X 10.4 or higher.  Please visit the program "
    "home page at https://tandrel-typing.example.org/ for other versions of this program.";

// One case: whether the version query succeeds, the version it reports (0x1039 is the case
// labelled 10.3.9), and whether start-up must refuse.
struct SystemCase {
  const char* what;
  bool gestaltSucceeds;
  std::int32_t version;
  bool refused;
};
// Gives gtest the case's label to print, so a failing instance is named by its label.
void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.what; }


class SystemCheckTest : public AppTest, public ::testing::WithParamInterface<SystemCase> {};

// SetGestalt scripts the query before the App is built, so the check inside StartGame sees these
// values.
TEST_P(SystemCheckTest, RefusesOldSystemsAndStopsStartUp) {
  const SystemCase& c = GetParam();
  fw::test::SetGestalt(c.gestaltSucceeds, c.version);
  App application;
  const int status = StartGame(application);

  // Refusing and accepting both return status 0; only the messages, the quitting flag and the
  // globals tell them apart.
  EXPECT_EQ(status, 0);
  if (c.refused) {
    EXPECT_EQ(fw::test::Recorded().messages, std::vector<std::string>{kRefusal});
    EXPECT_TRUE(application.IsQuitting());
    // Nothing after the message: no start screen, no defaults, no font.
    EXPECT_EQ(fw::FindOpen<wSplash>(), nullptr);
    EXPECT_FALSE(mGlobals::bSplashIsOpen);
    // An empty font and an empty first high-score detail show the defaults step never ran; when it
    // runs it sets "Geneva" and "No Score", as the next test checks.
    EXPECT_EQ(mGlobals::sTheFont, "");
    EXPECT_EQ(mGlobals::sHSDetail[0], "");
  } else {
    EXPECT_TRUE(fw::test::Recorded().messages.empty());
    EXPECT_FALSE(application.IsQuitting());
    EXPECT_NE(fw::FindOpen<wSplash>(), nullptr);
    EXPECT_TRUE(mGlobals::bSplashIsOpen);
    EXPECT_EQ(mGlobals::sTheFont, "Geneva");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, SystemCheckTest,
    ::testing::Values(SystemCase{"10.3.9", true, 0x1039, true},
                      SystemCase{"zero", true, 0, true},
                      SystemCase{"negative, compared signed", true, std::numeric_limits<std::int32_t>::min(), true},
                      SystemCase{"10.4.0", true, 0x1040, false},
                      SystemCase{"10.6.8", true, 0x1068, false},
                      SystemCase{"query fails", false, 0x1039, false}),
    [](const auto& info) {
      // gtest names allow only letters, digits and underscores, so every other character becomes
      // '_'. For example, "10.3.9" becomes "10_3_9" and "negative, compared signed" becomes
      // "negative__compared_signed".
      std::string name = info.param.what;
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

// With no preference, key or high-score file in place, every global keeps the value the defaults
// step gives it.
TEST_F(AppTest, WithoutFilesStartUpLeavesTheDefaults) {
  App application;
  ASSERT_EQ(StartGame(application), 0);

  EXPECT_TRUE(mGlobals::bSoundOn);
  EXPECT_TRUE(mGlobals::bSpeakingLevel);
  EXPECT_EQ(mGlobals::iScore, 0);
  EXPECT_EQ(mGlobals::sPlayerName, "");
  EXPECT_EQ(mGlobals::sMode, "");
  // All ten high-score slots are checked; the slot number in the message shows which one failed.
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(mGlobals::sHSDetail[i], "No Score") << "slot " << i;
    EXPECT_EQ(mGlobals::iHSScore[i], 0) << "slot " << i;
  }
  EXPECT_EQ(mGlobals::sTheFont, "Geneva");
  EXPECT_EQ(mGlobals::iTheFontSize, 12);
  EXPECT_FALSE(mGlobals::bScoreCollectorActive);
  EXPECT_EQ(mGlobals::sScoreCollectorProgID, "");
  EXPECT_FALSE(mGlobals::bMainIsOpen || mGlobals::bHighScoreIsOpen || mGlobals::bAboutIsOpen ||
               mGlobals::bHelpIsOpen || mGlobals::bPreferencesIsOpen);
  // The start screen opened after the defaults were set (they reset its flag).
  EXPECT_TRUE(mGlobals::bSplashIsOpen);
  EXPECT_TRUE(fw::test::Recorded().messages.empty());
}

// All three files are written before start-up. Seeing their values afterwards shows the readers
// run after the defaults, which would otherwise overwrite them. The preference "0" turns sound
// off, the key file's second line becomes the program ID, and the high scores are pairs of encoded
// lines: detail, then score.
TEST_F(AppTest, FilesAreReadAfterTheDefaults) {
  WriteFile(fw::SpecialFolder::Preferences(), "TandrelTypingv1xPref", "0\n");
  WriteFile(fw::SpecialFolder::ApplicationFolder(), "ScoreCollectorKeyFile", "key\nClassroom7\n");
  WriteFile(fw::SpecialFolder::SharedDocuments(), "TDSTypingHighScores",
            mGlobals::mEncodeWordReverse2("Ann, Numbers - Drop 100 - Easy") + "\n" +
                mGlobals::mEncodeWordReverse2("350") + "\n");
  App application;
  ASSERT_EQ(StartGame(application), 0);

  EXPECT_FALSE(mGlobals::bSoundOn);
  EXPECT_TRUE(mGlobals::bScoreCollectorActive);
  EXPECT_EQ(mGlobals::sScoreCollectorProgID, "Classroom7");
  EXPECT_EQ(mGlobals::sHSDetail[0], "Ann, Numbers - Drop 100 - Easy");
  EXPECT_EQ(mGlobals::iHSScore[0], 350);
  // Only one pair is written, so slot 1 keeps its default.
  EXPECT_EQ(mGlobals::sHSDetail[1], "No Score");
}

// Named pipes where the files belong: the start screen opens without waiting for a writer, and
// every setting keeps its default (a writer that comes later is not listened to).
TEST_F(AppTest, NamedPipesInPlaceOfTheFilesLeaveTheDefaults) {
  // The folder may not exist yet; mkfifo needs it to make the pipe there.
  std::filesystem::create_directories(fw::SpecialFolder::SharedDocuments().NativePath());
  const std::vector<PipeFeeder::Pipe> pipes = {
      {fw::SpecialFolder::Preferences().Child("TandrelTypingv1xPref").NativePath(), "0\n"},
      {fw::SpecialFolder::ApplicationFolder().Child("ScoreCollectorKeyFile").NativePath(), "key\nClassroom7\n"},
      {fw::SpecialFolder::SharedDocuments().Child("TDSTypingHighScores").NativePath(),
       mGlobals::mEncodeWordReverse2("Ann, Numbers - Drop 100 - Easy") + "\n"}};
  // A pipe that cannot be made stops the test, since otherwise a plain file or nothing would be
  // tested.
  for (const auto& pipe : pipes) ASSERT_EQ(::mkfifo(pipe.path.c_str(), 0600), 0) << pipe.path;
  // The feeder is built before start-up and lives to the test's end, so every pipe has its content
  // on offer while the readers run.
  PipeFeeder feeder(pipes);

  App application;
  ASSERT_EQ(StartGame(application), 0);
  EXPECT_TRUE(mGlobals::bSplashIsOpen);
  EXPECT_TRUE(mGlobals::bSoundOn);
  EXPECT_FALSE(mGlobals::bScoreCollectorActive);
  EXPECT_EQ(mGlobals::sHSDetail[0], "No Score");
}

// Building an App registers it; the accessor must return this very object.
TEST_F(AppTest, TheAccessorFindsTheRegisteredApplication) {
  App application;
  EXPECT_EQ(app::App(), &application);
}

TEST_F(AppTest, WindowsSystemCheckIsInertHere) {
  TestApp application;
  // It reports the requirement as met and records no message.
  EXPECT_TRUE(application.mWindowsSystemRequirementMet());
  EXPECT_TRUE(fw::test::Recorded().messages.empty());
}

// All three items are disabled first, so their being enabled afterwards proves
// Event_EnableMenuItems enabled them.
TEST_F(AppTest, EnableMenuItemsEnablesTheThreeHelpItems) {
  App application;
  ASSERT_EQ(StartGame(application), 0);
  for (fw::MenuItem* item : {MenuItems::HelpHelp(), MenuItems::HelpAbout(), MenuItems::HelpPreferences()}) {
    ASSERT_NE(item, nullptr);
    item->SetEnabled(false);
  }
  application.Event_EnableMenuItems();
  EXPECT_TRUE(MenuItems::HelpHelp()->Enabled());
  EXPECT_TRUE(MenuItems::HelpAbout()->Enabled());
  EXPECT_TRUE(MenuItems::HelpPreferences()->Enabled());
}

// A Help-menu case: the item's name, the exact window type it must open, and the global flag that
// window sets while open.
struct HelpItemCase {
  const char* item;
  std::type_index window;
  bool* openFlag;
};
void PrintTo(const HelpItemCase& c, std::ostream* os) { *os << c.item; }


class HelpMenuTest : public AppTest, public ::testing::WithParamInterface<HelpItemCase> {};

// Choosing the item twice shows the window that is already open instead of a second one.
TEST_P(HelpMenuTest, OpensOneWindowAndShowsItAgain) {
  const HelpItemCase& c = GetParam();
  App application;
  ASSERT_EQ(StartGame(application), 0);

  // Collects open windows whose most-derived type equals the expected one; typeid on a polymorphic
  // Window gives the dynamic type, so a subclass would not match.
  const auto instances = [&] {
    std::vector<fw::Window*> found;
    for (fw::Window* w : fw::OpenWindows())
      if (std::type_index(typeid(*w)) == c.window) found.push_back(w);
    return found;
  };

  fw::test::ChooseMenuItem(c.item);
  const auto first = instances();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0]->Visible());
  EXPECT_TRUE(*c.openFlag);

  // The same vector of pointers after a second choice means no new instance was made and the first
  // is kept.
  fw::test::ChooseMenuItem(c.item);
  EXPECT_EQ(instances(), first);
}

INSTANTIATE_TEST_SUITE_P(Items, HelpMenuTest,
                         ::testing::Values(HelpItemCase{"HelpPreferences", typeid(wPreferences), &mGlobals::bPreferencesIsOpen},
                                           HelpItemCase{"HelpAbout", typeid(wAbout), &mGlobals::bAboutIsOpen},
                                           HelpItemCase{"HelpHelp", typeid(wHelp), &mGlobals::bHelpIsOpen}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
