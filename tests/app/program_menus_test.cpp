// The program's menus in every window of the game, through Qt's own menus and shortcuts: the
// Help items and Quit work wherever the player is, the File items only where a window offers
// them.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "AppTestSupport.h"
#include "framework/testing/Testing.h"
#include "game/window/wMain.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wGamePlayModes.h"
#include "screens/wPreferences.h"
#include "screens/wSplash.h"

namespace {

struct Kind {
  const char* name;
  std::function<fw::Window&()> open;
  bool showsHighScores;  // "Show High Scores" is offered
  bool endsRound;        // "End This Round" is offered
};

const std::vector<Kind> kKinds = {
    {"start screen", [] () -> fw::Window& { return win::wSplash(); }, true, false},
    {"game window", [] () -> fw::Window& { mGlobals::sMode = "Letters"; return win::wMain(); }, true, true},
    {"name entry", [] () -> fw::Window& { return win::wEnterName(); }, false, false},
    {"high scores", [] () -> fw::Window& { return win::wHighScores(); }, false, false},
    {"game modes", [] () -> fw::Window& { return win::wGamePlayModes(); }, false, false},
    {"preferences", [] () -> fw::Window& { return win::wPreferences(); }, false, false},
    {"help", [] () -> fw::Window& { return win::wHelp(); }, false, false},
    {"about", [] () -> fw::Window& { return win::wAbout(); }, false, false},
};

class ProgramMenusTest : public AppTest {
 protected:
  // The game as main() starts it, with the kind's window in front.
  fw::Window& Start(const Kind& kind) {
    fw::test::Reset();
    FreshGameState();
    StartGame(application_);
    fw::Window& w = kind.open();
    w.Show();
    return w;
  }

  // Runs `choose` in `from` and expects it to bring up a window of type T, which is then
  // closed again unless it is `from` itself.
  template <class T>
  void ExpectOpens(fw::Window& from, const std::function<void()>& choose) {
    const bool wasOpen = fw::FindOpen<T>() != nullptr;
    choose();
    T* opened = fw::FindOpen<T>();
    ASSERT_NE(opened, nullptr) << typeid(T).name();
    if (!wasOpen && opened != &from) {
      opened->Close();
      fw::test::Settle();
    }
  }

  App application_;
};

TEST_F(ProgramMenusTest, EveryWindowShowsTheMenusAndAnswersTheirShortcuts) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    fw::Window& w = Start(kind);
    EXPECT_EQ(fw::test::MenuTitles(w), (std::vector<std::string>{"&File", "Help"}));

    ExpectOpens<wPreferences>(w, [&] { fw::test::PressKeys(w, "Ctrl+,"); });
    ExpectOpens<wHelp>(w, [&] { fw::test::PressKeys(w, "Ctrl+H"); });
    ExpectOpens<wAbout>(w, [&] { EXPECT_TRUE(fw::test::ChooseInMenuBar(w, "Help", "&About Tandrel Typing")); });

    if (!kind.endsRound) {  // in the game window it would end the round
      EXPECT_FALSE(fw::test::ChooseInMenuBar(w, "&File", "End This Round"));
    }
    if (kind.showsHighScores) {
      ExpectOpens<wHighScores>(w, [&] { EXPECT_TRUE(fw::test::ChooseInMenuBar(w, "&File", "Show High Scores")); });
    } else {
      EXPECT_FALSE(fw::test::ChooseInMenuBar(w, "&File", "Show High Scores"));
    }

    fw::test::PressKeys(w, "Ctrl+Q");
    EXPECT_TRUE(application_.IsQuitting());
    EXPECT_TRUE(fw::OpenWindows().empty());
  }
}

}  // namespace
