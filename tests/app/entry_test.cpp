// The program's run as main() makes it: set-up, the start screen, the event loop (here a test's
// stand-in), the exception guard and the release at the end.
#include <stdexcept>

#include "AppTestSupport.h"
#include "app/MenuBar1.h"
#include "app/Program.h"
#include "help/wAbout.h"
#include "screens/wSplash.h"

namespace {

class EntryTest : public AppTest {};

// What the loop saw of the running program.
struct Running {
  bool ran = false;
  bool applicationRegistered = false;
  bool menuBarInstalled = false;
  bool startScreenOpen = false;
  bool aboutOpenedFromTheMenu = false;
  std::string font;
  bool quit = false;
};

// Looks at the running program from inside the loop, marks the caches and the menu bar so the
// test can tell afterwards whether each was let go, and quits.
Running LookAndMark() {
  Running r;
  r.ran = true;
  r.applicationRegistered = app::App() != nullptr;
  r.menuBarInstalled = r.applicationRegistered && app::App()->GetMenuBar() == &app::MenuBar1();
  r.startScreenOpen = fw::FindOpen<wSplash>() != nullptr && mGlobals::bSplashIsOpen;
  r.aboutOpenedFromTheMenu = fw::test::ChooseMenuItem("HelpAbout") && fw::FindOpen<wAbout>() != nullptr;
  r.font = mGlobals::sTheFont;

  sndStart().SetVolume(7);
  app::MenuBar1().Child("HelpAbout")->SetText("marked");

  // The player quits: the windows close and the loop ends.
  r.quit = fw::test::ChooseMenuItem("FileQuit") && fw::OpenWindows().empty();
  return r;
}

void ExpectReleased() {
  EXPECT_EQ(mGlobals::sTheFont, "") << "module state kept after the run";
  EXPECT_EQ(mGlobals::sHSDetail[0], "") << "module state kept after the run";
  EXPECT_EQ(sndStart().Volume(), 100) << "cached sounds kept after the run";
  EXPECT_NE(app::MenuBar1().Child("HelpAbout")->Text(), "marked") << "menu bar kept after the run";
  EXPECT_EQ(app::App(), nullptr);
}

TEST_F(EntryTest, RunSetsUpOpensTheStartScreenAndReleasesAtTheEnd) {
  Running seen;
  fw::test::SetEventLoop([&] { seen = LookAndMark(); });

  EXPECT_EQ(app::RunProgram(), 0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.applicationRegistered);
  EXPECT_TRUE(seen.menuBarInstalled);
  EXPECT_TRUE(seen.startScreenOpen);
  EXPECT_TRUE(seen.aboutOpenedFromTheMenu);
  EXPECT_EQ(seen.font, "Geneva");
  EXPECT_TRUE(seen.quit);
  ExpectReleased();
}

TEST_F(EntryTest, AnExceptionOutOfTheRunEndsItWithStatusOneAndStillReleases) {
  fw::test::SetEventLoop([] {
    LookAndMark();
    throw std::runtime_error("the loop broke");
  });

  testing::internal::CaptureStderr();
  const int status = app::RunProgram();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("tandrel-typing: the loop broke"), std::string::npos) << err;
  ExpectReleased();
}

}  // namespace
