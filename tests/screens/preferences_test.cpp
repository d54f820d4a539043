// The preferences window and its file: the choice the player saves is the one the next start
// reads, whichever folders take the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScreensTest.h"
#include "app/App.h"
#include "app/Windows.h"
#include "framework/Testing.h"
#include "screens/wPreferences.h"

namespace {

// Start-up's own reader, reached from a test.
class NextStart : public App {
 public:
  // The global is set to true before the file is read, so a false result can only come from the
  // file that start-up's own reader found.
  bool SoundOn() {
    mGlobals::bSoundOn = true;  // start-up's default before the file is read
    mReadPrefFile();
    return mGlobals::bSoundOn;
  }
};

class PreferencesTest : public ScreensTest {
 protected:
  // Both folders hold the preferences file under the same name, so a test tells them apart only by
  // the folder.
  static std::string UserFolder() { return fw::SpecialFolder::Preferences().NativePath(); }
  static std::string SharedFolder() { return fw::SpecialFolder::SharedPreferences().NativePath(); }
  static std::string UserFile() { return UserFolder() + "/TandrelTypingv1xPref"; }
  static std::string SharedFile() { return SharedFolder() + "/TandrelTypingv1xPref"; }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // Opens the window, clicks the box until it shows `soundOn`, and closes the window.
  static void Save(bool soundOn) {
    // The loop pushes the box until it shows the wanted value, so it makes no click when the box
    // already agrees. Closing and then settling lets the close's handling, which writes the file,
    // run before the test reads it.
    wPreferences& w = win::wPreferences();
    while (w.chSound.Value() != soundOn) fw::test::Push(w.chSound);
    w.Close();
    fw::test::Settle();
  }
};

// For both settings, the box opens mirroring bSoundOn, and a close without a click leaves no file
// in either folder. FreshWorld between the two runs keeps the first run's state out of the second.
TEST_F(PreferencesTest, OpensWithTheSettingAndWritesNothingWhenUntouched) {
  for (bool soundOn : {true, false}) {
    FreshWorld();
    mGlobals::bSoundOn = soundOn;
    wPreferences& w = win::wPreferences();
    EXPECT_TRUE(mGlobals::bPreferencesIsOpen);
    EXPECT_EQ(w.chSound.Value(), soundOn);
    EXPECT_EQ(w.chSound.Caption(), "Sound");
    w.Close();
    fw::test::Settle();
    EXPECT_FALSE(mGlobals::bPreferencesIsOpen);
    EXPECT_FALSE(Exists(SharedFile()));
    EXPECT_FALSE(Exists(UserFile()));
  }
}

// The click takes effect at once, and the close writes "0\n". A second window, shut through the
// close box, writes "1\n" over it.
TEST_F(PreferencesTest, TheBoxSwitchesSoundAtOnceAndTheCloseWritesTheLine) {
  wPreferences& w = win::wPreferences();
  fw::test::Push(w.chSound);
  EXPECT_FALSE(mGlobals::bSoundOn);  // before the window closes
  w.Close();
  fw::test::Settle();
  EXPECT_EQ(ReadBytes(SharedFile()), "0\n");

  wPreferences& again = win::wPreferences();
  fw::test::Push(again.chSound);
  EXPECT_TRUE(mGlobals::bSoundOn);
  fw::test::RequestClose(again);  // the close box
  fw::test::Settle();
  EXPECT_EQ(fw::FindOpen<wPreferences>(), nullptr);
  EXPECT_FALSE(mGlobals::bPreferencesIsOpen);
  EXPECT_EQ(ReadBytes(SharedFile()), "1\n");
}

// Two clicks leave the setting where it began, yet the stale "0\n" is still replaced by "1\n".
TEST_F(PreferencesTest, SwitchingOffAndOnAgainStillRewritesTheFile) {
  WriteBytes(SharedFile(), "0\n");  // an old file, out of step with the setting
  wPreferences& w = win::wPreferences();
  fw::test::Push(w.chSound);
  fw::test::Push(w.chSound);
  w.Close();
  fw::test::Settle();
  EXPECT_TRUE(mGlobals::bSoundOn);
  EXPECT_EQ(ReadBytes(SharedFile()), "1\n");
}

TEST_F(PreferencesTest, TheSavedSettingIsReadAtTheNextStart) {
  // prepare sets up the folders before the save, and fileWritten names the folder whose file must
  // then hold the new line.
  struct Situation {
    const char* name;
    std::function<void(bool stale)> prepare;  // `stale`: the setting before the change
    const char* fileWritten;                  // "shared", "user" or "" (none)
  };
  auto line = [](bool on) { return std::string(on ? "1" : "0") + "\n"; };
  // The shared folder takes the file whenever it can. The user's folder takes it only when the
  // shared one refuses it, or when a directory holds the file's name there. In the user-folder
  // case, the next start must still read the new value, so the stale file cannot win.
  const std::vector<Situation> situations = {
      {"no file yet", [](bool) {}, "shared"},
      {"older file in the shared folder",
       [&](bool stale) { WriteBytes(SharedFile(), line(stale)); }, "shared"},
      {"older file in the user's folder, which start-up reads first",
       [&](bool stale) { WriteBytes(UserFile(), line(stale)); }, "shared"},
      {"older files in both folders",
       [&](bool stale) {
         WriteBytes(UserFile(), line(stale));
         WriteBytes(SharedFile(), line(stale));
       },
       "shared"},
      {"shared folder refuses the file", [](bool) { BlockFolder(SharedFolder()); }, "user"},
      {"shared folder refuses, user's folder not made yet",
       [](bool) {
         BlockFolder(SharedFolder());
         std::filesystem::remove_all(UserFolder());
       },
       "user"},
      {"the file's name in the shared folder is taken by a folder",
       [&](bool stale) {
         // Making a directory at the file's own path leaves the shared folder unable to hold a
         // file of that name.
         std::filesystem::create_directories(SharedFile());
         WriteBytes(UserFile(), line(stale));
       },
       "user"},
  };
  for (const Situation& s : situations) {
    for (bool soundOn : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (soundOn ? ", saving on" : ", saving off"));
      FreshWorld();
      // Both the setting and any old file hold the opposite of the value being saved. Example:
      // saving off starts from on, with old files reading "1\n", so NextStart can return false
      // only if the new write is what it finds.
      mGlobals::bSoundOn = !soundOn;
      s.prepare(!soundOn);

      Save(soundOn);

      // An empty fileWritten maps to the user's file here, but none of these situations uses it.
      const std::string written = std::string(s.fileWritten) == "shared" ? SharedFile() : UserFile();
      EXPECT_EQ(ReadBytes(written), line(soundOn));
      EXPECT_EQ(NextStart().SoundOn(), soundOn);
    }
  }
}

// With both folders blocked, the save must still finish. The switch holds for this run while no
// file appears anywhere.
TEST_F(PreferencesTest, NeitherFolderTakesTheFile) {
  BlockFolder(SharedFolder());
  BlockFolder(UserFolder());
  Save(false);  // must not crash
  EXPECT_FALSE(mGlobals::bSoundOn);  // holds for this run
  EXPECT_FALSE(mGlobals::bPreferencesIsOpen);
  EXPECT_FALSE(Exists(SharedFile()));
  EXPECT_FALSE(Exists(UserFile()));
}

}  // namespace
