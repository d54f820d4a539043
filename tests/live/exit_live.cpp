// The game ended with sounds playing, and the threads it leaves behind. main() runs the game as
// the real program does (app::Main) while a script, started with the application, plays sounds
// and then ends the game one way at a chosen moment; when app::Main has returned, right before
// exit(), every thread still running is listed, and none may belong to the audio output or the
// speech (ours or a sound library's). exit_live.sh runs it under a private sound server.
//
// Environment: TANDREL_EXIT_WAY (quit: Ctrl+Q; close: the start screen's close box, the last
// window; session: the session manager's quit request at logout; exception: an exception out of
// the event loop, caught by the program's guard; display: nothing, the caller takes the
// display away), TANDREL_EXIT_SCENE (start: key clicks on the start screen; round: a spoken
// round, words typed) and TANDREL_EXIT_AT_MS (when to end, after the first window).
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Program.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/testing/Testing.h"
#include "game/window/wMain.h"
#include "screens/wSplash.h"

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Names of the threads that belong to sound: ours, libpulse's own main-loop thread, and what
// any other audio library names its threads.
bool AudioThread(const std::string& name) {
  for (const char* part : {"audio", "Audio", "speech", "threaded-ml", "pulse", "Pulse", "flite"})
    if (name.find(part) != std::string::npos) return true;
  return false;
}

bool g_checked = false;

// Lists the process's threads; returns how many belong to sound.
int CheckThreads(const char* when) {
  g_checked = true;
  std::string all;
  int audio = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    all += (all.empty() ? "" : ", ") + name;
    if (AudioThread(name)) ++audio;
  }
  std::printf("exit_live: threads %s: %s\n", when, all.c_str());
  std::printf("exit_live: audio threads left: %d\n", audio);
  std::fflush(stdout);
  return audio;
}

// Plays sounds as a player would, then ends the game.
class Script {
 public:
  Script() : way_(Env("TANDREL_EXIT_WAY", "quit")), scene_(Env("TANDREL_EXIT_SCENE", "start")),
             atMs_(std::atoll(Env("TANDREL_EXIT_AT_MS", "1500").c_str())), timer_(nullptr, 20, fw::Timer::ModeMultiple) {
    timer_.Action = [this] { Step(); };
  }

 private:
  long long Now() const { return fw::test::NowMs() - startMs_; }

  void Step() {
    if (ended_) return;
    if (startMs_ < 0) {
      if (!mGlobals::bSplashIsOpen) return;
      startMs_ = fw::test::NowMs();
      // The caller that takes the display away counts its moment from here.
      std::printf("exit_live: the first window is up\n");
      std::fflush(stdout);
    }
    const bool end = Now() >= atMs_ && way_ != "display";
    if (scene_ == "round" && !roundAsked_ && mGlobals::bSplashIsOpen && Now() >= 200) {
      roundAsked_ = true;
      fw::test::Push(win::wSplash().BevelButton5);  // "Letters": words are spoken
      return;
    }
    if (Now() - lastSound_ < 120 && !end) return;
    lastSound_ = Now();
    fw::Sound* playing = MakeASound();
    if (!end) return;
    ended_ = true;
    const bool heard = playing && playing->IsPlaying();
    std::printf("exit_live: ending by %s at %lld ms in the %s scene, a sound playing: %s\n", way_.c_str(), Now(),
                scene_.c_str(), heard ? "yes" : "no");
    std::fflush(stdout);
    End();
  }

  // A key click on the start screen, or a key typed in the round (the next letter of a
  // falling word, so words are typed out and spoken). Returns the sound it played.
  fw::Sound* MakeASound() {
    if (mGlobals::bMainIsOpen) {
      wMain& w = win::wMain();
      const std::string typed = w.EditField1.Text();
      const auto falling = [&](int i) { return w.sWordsInPlayStatus[i] == wMain::kStatusOnscreen; };
      // The next letter of the word being typed; else the first letter of one the field does
      // not hold yet (a word typed out waits there for the next tick, and the game finds a
      // word anywhere in the field).
      for (int i = 0; i < wMain::kSlots; ++i) {
        const std::string& word = w.sWordsInPlayWord[i];
        if (falling(i) && !typed.empty() && word.size() > typed.size() && word.compare(0, typed.size(), typed) == 0) {
          fw::test::TypeText(w.EditField1, word.substr(typed.size(), 1));
          return &sndType();
        }
      }
      for (int i = 0; i < wMain::kSlots; ++i) {
        if (falling(i) && typed.find(w.sWordsInPlayWord[i]) == std::string::npos) {
          fw::test::TypeText(w.EditField1, w.sWordsInPlayWord[i].substr(0, 1));
          return &sndType();
        }
      }
      fw::test::TypeText(w.EditField1, "1");  // in no word: a key sound alone
      return &sndType();
    }
    if (mGlobals::bSplashIsOpen) {
      wSplash& s = win::wSplash();
      fw::test::Push(clicks_++ % 2 ? s.rdEasy : s.rdMedium);
      return &sndType();
    }
    return nullptr;
  }

  void End() {
    if (way_ == "quit") {
      fw::Window* w = mGlobals::bMainIsOpen ? static_cast<fw::Window*>(&win::wMain()) : &win::wSplash();
      fw::test::PressKeys(*w, "Ctrl+Q");
    } else if (way_ == "close") {
      // The last window: a round ends first, and the start screen it returns to is closed.
      if (mGlobals::bMainIsOpen) fw::test::ChooseMenuItem("FileEndThisRound");
      fw::test::RequestClose(win::wSplash());
    } else if (way_ == "session") {
      // What the session manager has the application do at logout.
      QEvent quit(QEvent::Quit);
      QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    } else if (way_ == "exception") {
      // Out of Qt's event loop, past every handler's guard, to the one around the run.
      QTimer::singleShot(0, [] { throw std::runtime_error("a failure no handler caught"); });
    }
  }

  std::string way_, scene_;
  long long atMs_;
  fw::Timer timer_;
  long long startMs_ = -1;
  long long lastSound_ = -1000;
  bool roundAsked_ = false;
  bool ended_ = false;
  int clicks_ = 0;
};

// With the application: the script starts with the event loop, and should the program end
// inside a library (exit() when the display goes away), the threads are listed at exit too.
void StartScript() {
  std::atexit([] {
    if (g_checked) return;
    if (CheckThreads("at exit") > 0) _exit(3);
  });
  QTimer::singleShot(0, [] { static Script* script = new Script; (void)script; });
}
Q_COREAPP_STARTUP_FUNCTION(StartScript)

}  // namespace

int main(int argc, char** argv) {
  const int status = app::Main(argc, argv);
  if (CheckThreads("when main returns") > 0) return 3;
  return status;
}
