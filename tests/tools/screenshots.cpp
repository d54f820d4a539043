// Screenshots of every window of the game in scripted states, one PNG each, to see that a
// change of the framework leaves every pixel as it was (scripts/compare-screens compares two
// folders of them). Headless, on the manual clock with seeded random numbers, so two runs of
// one build give the same pictures. Each picture is what the window's repaints have left on
// the screen, as a player would see it.
//
//   screenshots FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/Program.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "framework/Testing.h"
#include "game/window/wMain.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"
#include "screens/wGamePlayModes.h"
#include "screens/wPreferences.h"
#include "screens/wSplash.h"
#include "support/RoundSetup.h"

namespace {

class Shots {
 public:
  explicit Shots(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The window in its present state, after its repaints.
  void Take(fw::Window* w, const std::string& name) {
    fw::test::Settle();
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++count_);
    const std::filesystem::path file = folder_ / (number + name + ".png");
    if (!w) {
      Fail("no window to take as " + name);
      return;
    }
    if (!fw::test::SaveScreen(*w, file.string())) Fail("could not write " + file.string());
  }
  void Fail(const std::string& what) {
    std::fprintf(stderr, "screenshots: %s\n", what.c_str());
    failed_ = true;
  }
  bool failed() const { return failed_; }
  int count() const { return count_; }

 private:
  std::filesystem::path folder_;
  int count_ = 0;
  bool failed_ = false;
};

// A player who types the lowest falling word on every `every`-th tick and lets the others
// fall, for `ms` of the round or until it is over.
void Play(wMain& round, long long ms, int every) {
  for (long long t = 0, tick = 0; t < ms && !round.bGameOver; t += 150, ++tick) {
    if (every > 0 && tick % every == 0) roundsetup::TypeFirstFallingWord(round);
    fw::test::Advance(150);
  }
}

// A round started from the start screen: difficulty, style, then the word list's button.
wMain* StartRound(Shots& shots, fw::BevelButton wSplash::*list, fw::RadioButton wSplash::*difficulty,
                  fw::RadioButton wSplash::*style) {
  wSplash* splash = fw::FindOpen<wSplash>();
  if (!splash) {
    shots.Fail("no start screen to start a round from");
    return nullptr;
  }
  fw::test::Push(splash->*difficulty);
  fw::test::Push(splash->*style);
  fw::test::Push(splash->*list);
  fw::test::Settle();
  wMain* round = fw::FindOpen<wMain>();
  if (!round) shots.Fail("the round did not open");
  return round;
}

// A moment of a round, in ms of play after its start pause, and the picture's name there.
struct Moment {
  long long ms;
  const char* name;
};

// Plays the round from where it stands to each moment in turn and takes its picture there.
void PlayTo(Shots& shots, wMain& round, const std::string& prefix, int every,
            std::initializer_list<Moment> moments) {
  long long played = 0;
  for (const Moment& m : moments) {
    Play(round, m.ms - played, every);
    played = m.ms;
    shots.Take(&round, prefix + "-" + m.name);
  }
}

// The round's start pause waited out (its second tick starts the play) and its picture taken.
void WaitOutThePause(Shots& shots, wMain& round, const std::string& prefix) {
  fw::test::Advance(2000);
  shots.Take(&round, prefix + "-started");
}

constexpr long long kToTheEnd = 10 * 60 * 1000;

// From the round's "Continue" through the name and the high scores back to the start screen.
void FinishRound(Shots& shots, wMain& round, const std::string& prefix, const std::string& name) {
  fw::test::Click(round.cvPlayAgain);
  fw::test::Settle();
  wEnterName* entry = fw::FindOpen<wEnterName>();
  shots.Take(entry, prefix + "-name-entry");
  if (!entry) return;
  fw::test::TypeText(entry->edtName, name);
  shots.Take(entry, prefix + "-name-typed");
  fw::test::Push(entry->pContinue);
  fw::test::Settle();
  wHighScores* scores = fw::FindOpen<wHighScores>();
  shots.Take(scores, prefix + "-high-scores");
  if (!scores) return;
  fw::test::Advance(500);
  shots.Take(scores, prefix + "-high-scores-blink");
  fw::test::Advance(1500);
  shots.Take(scores, prefix + "-high-scores-later");
  fw::test::Push(scores->pbContinue);
  fw::test::Settle();
}

// The window a menu item opens, with its first picture taken.
template <class W>
W* OpenFromMenu(Shots& shots, const char* item, const std::string& name) {
  fw::test::ChooseMenuItem(item);
  W* w = fw::FindOpen<W>();
  shots.Take(w, name);
  return w;
}

void Script(Shots& shots) {
  wSplash* splash = fw::FindOpen<wSplash>();
  shots.Take(splash, "start-screen");
  if (!splash) return;

  // The windows of the menus and of the start screen's "?".
  fw::test::Push(splash->bvlModes);
  fw::test::Settle();
  wGamePlayModes* modes = fw::FindOpen<wGamePlayModes>();
  shots.Take(modes, "play-styles");
  if (modes) modes->Close();
  fw::test::Settle();

  if (auto* prefs = OpenFromMenu<wPreferences>(shots, "HelpPreferences", "preferences")) {
    fw::test::Push(prefs->chSound);
    shots.Take(prefs, "preferences-sound-off");
    fw::test::Push(prefs->chSound);
    fw::test::RequestClose(*prefs);
  }
  fw::test::Settle();

  if (auto* help = OpenFromMenu<wHelp>(shots, "HelpHelp", "help")) {
    fw::test::Click(help->StaticText3);
    shots.Take(help, "help-requirements");
    fw::test::Click(help->StaticText5);
    shots.Take(help, "help-questions");
    fw::test::RequestClose(*help);
  }
  fw::test::Settle();

  if (auto* about = OpenFromMenu<wAbout>(shots, "HelpAbout", "about")) {
    fw::test::Hover(about->stURL, true);
    shots.Take(about, "about-link-hovered");
    fw::test::RequestClose(*about);
  }
  fw::test::Settle();

  if (auto* table = OpenFromMenu<wHighScores>(shots, "FileShowHighScores", "high-scores-empty")) {
    fw::test::Push(table->pbContinue);
    fw::test::Settle();
  }

  splash = fw::FindOpen<wSplash>();
  if (!splash) return shots.Fail("no start screen after the menus");
  fw::test::Push(splash->rdHard);
  fw::test::Push(splash->rd10HitBottom);
  shots.Take(splash, "start-screen-hard-10-hit-bottom");

  // "Drop 100", Hard: a player who types a word now and then, to the end of the round.
  if (wMain* round = StartRound(shots, &wSplash::BevelButton10, &wSplash::rdHard, &wSplash::rdDrop100)) {
    shots.Take(round, "drop100-opened");
    fw::test::Advance(1000);
    shots.Take(round, "drop100-paused");
    fw::test::Advance(1000);
    shots.Take(round, "drop100-started");
    PlayTo(shots, *round, "drop100", 10, {{4000, "4s"}});
    fw::test::TypeText(round->EditField1, "elep");  // the ticker shows the keys of a word half typed
    shots.Take(round, "drop100-half-typed");
    Play(*round, 20000, 10);
    shots.Take(round, "drop100-24s");
    Play(*round, kToTheEnd, 10);
    shots.Take(round, "drop100-game-over");
    fw::test::Advance(750);
    shots.Take(round, "drop100-game-over-blink");
    FinishRound(shots, *round, "drop100", "Ann");
  }

  // "10 Hit Bottom", Medium: a slow player, so the misses end the round.
  if (wMain* round = StartRound(shots, &wSplash::BevelButton11, &wSplash::rdMedium, &wSplash::rd10HitBottom)) {
    WaitOutThePause(shots, *round, "hit-bottom");
    PlayTo(shots, *round, "hit-bottom", 15, {{15000, "15s"}, {kToTheEnd, "game-over"}});
    FinishRound(shots, *round, "hit-bottom", "Bea");
  }

  // "3:00 Countdown", Easy: its clock runs; the round is ended from the File menu.
  if (wMain* round = StartRound(shots, &wSplash::BevelButton5, &wSplash::rdEasy, &wSplash::rd3MinCountdown)) {
    WaitOutThePause(shots, *round, "countdown");
    PlayTo(shots, *round, "countdown", 6, {{30000, "30s"}});
    fw::test::ChooseMenuItem("FileEndThisRound");
    fw::test::Settle();
  }

  // "Infinite Drop", Easy: ended by the red ball.
  shots.Take(fw::FindOpen<wSplash>(), "start-screen-after-rounds");
  if (wMain* round = StartRound(shots, &wSplash::BevelButton2, &wSplash::rdEasy, &wSplash::rdInfiniteDrop)) {
    WaitOutThePause(shots, *round, "infinite");
    PlayTo(shots, *round, "infinite", 8, {{12000, "12s"}});
    fw::test::Click(round->cvEndGame);
    shots.Take(round, "infinite-ended");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "screenshots: cannot make %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::test::HeadlessRuntime runtime(argc, argv);
  fw::test::SetDefaultResourcesFolder(TANDREL_TEST_RESOURCES);
  fw::test::Reset();
  fw::test::SeedRandom(2024);

  Shots shots(folder);
  fw::test::SetEventLoop([&] { Script(shots); });
  const int status = app::RunProgram();
  if (status != 0) shots.Fail("the program ended with status " + std::to_string(status));
  std::printf("%d pictures in %s\n", shots.count(), argv[1]);
  return shots.failed() ? 1 : 0;
}
