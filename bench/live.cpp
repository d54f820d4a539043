// The game's real window on a real X server: CPU time per second of play and per key in a
// scripted round ("Animals", "Infinite Drop"): first words falling with nothing typed, then
// a player typing the falling words at a steady rate. Unlike bench_tick, whose tick paints
// nothing on a screen, this counts what showing the round costs: painting, the window
// system and the typing field. Starts its own Xvfb when no display is set.
//
//   bench_live [--seconds=S] [--rate=KEYS_PER_SECOND] [--difficulty=Easy|Medium|Hard]
//
// Sound is off, so the figures are the window's and the loop's alone; the preferences and
// high-score folders are temporary ones.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/Testing.h"
#include "game/window/wMain.h"
#include "support/RoundSetup.h"

namespace {

struct Options {
  int seconds = 10;
  int rate = 10;
  std::string difficulty = "Easy";
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&a](const char* name) -> const char* {
      const std::string prefix = std::string(name) + "=";
      return a.rfind(prefix, 0) == 0 ? a.c_str() + prefix.size() : nullptr;
    };
    if (const char* v = value("--seconds")) {
      o.seconds = std::atoi(v);
    } else if (const char* v = value("--rate")) {
      o.rate = std::atoi(v);
    } else if (const char* v = value("--difficulty")) {
      o.difficulty = v;
    } else {
      return false;
    }
  }
  return o.seconds > 0 && o.rate > 0 && o.rate <= 100 &&
         (o.difficulty == "Easy" || o.difficulty == "Medium" || o.difficulty == "Hard");
}

// An Xvfb of our own, on the first free display (-displayfd); stopped with this object.
class PrivateXServer {
 public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  // The display name (":N"), or empty when the server did not start within a few seconds.
  std::string Start() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
  }

 private:
  pid_t pid_ = -1;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);  // every thread of the process
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Sample {
  double cpu = 0, wall = 0;
  static Sample Now() { return Sample{CpuSeconds(), WallSeconds()}; }
};

// Runs the script from a timer of its own: warm-up, nothing typed, typing, then quits.
class Driver final : public fw::Window {
 public:
  Driver(wMain& round, const Options& o) : round_(round), options_(o), tmrStep(this, 1000 / o.rate) {
    tmrStep.Action = [this] { Step(); };
    tmrStep.SetMode(fw::Timer::ModeMultiple);
    start_ = WallSeconds();
  }

  Sample idleStart, typingStart, end;
  int keys = 0;

 private:
  static constexpr double kWarmUp = 3.0;  // the start pause and the first words

  void Step() {
    const double t = WallSeconds() - start_;
    const double idleFrom = kWarmUp, typingFrom = kWarmUp + options_.seconds;
    const double endAt = typingFrom + options_.seconds;
    if (t >= idleFrom && idleStart.wall == 0) idleStart = Sample::Now();
    if (t >= typingFrom && typingStart.wall == 0) typingStart = Sample::Now();
    if (t >= endAt) {
      end = Sample::Now();
      tmrStep.SetMode(fw::Timer::ModeOff);
      fw::TheApplication()->Quit(0);
      return;
    }
    if (typingStart.wall != 0) TypeNextKey();
  }

  // The next letter of the lowest falling word, as a steady player types it; a key that
  // matches nothing when no word falls.
  void TypeNextKey() {
    if (round_.IsClosing()) return;
    const std::string typed = round_.EditField1.Text();
    std::string key = "q";
    for (int i = 0; i < wMain::kSlots; ++i) {
      if (round_.sWordsInPlayStatus[i] != wMain::kStatusOnscreen) continue;
      const std::string& word = round_.sWordsInPlayWord[i];
      std::size_t done = 0;  // how much of the word already ends the typed text
      for (std::size_t n = std::min(word.size(), typed.size()); n > 0; --n) {
        if (typed.compare(typed.size() - n, n, word, 0, n) == 0) {
          done = n;
          break;
        }
      }
      if (done < word.size()) key = word.substr(done, 1);
      break;
    }
    fw::test::TypeText(round_.EditField1, key);
    ++keys;
  }

  wMain& round_;
  Options options_;
  fw::Timer tmrStep;
  double start_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--seconds=S] [--rate=KEYS_PER_SECOND] [--difficulty=Easy|Medium|Hard]\n",
                 argv[0]);
    return 2;
  }

  PrivateXServer xserver;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    const std::string started = xserver.Start();
    if (started.empty()) {
      std::fprintf(stderr, "bench_live: no display is set and Xvfb could not be started "
                           "(apt-get install xvfb xauth)\n");
      return 1;
    }
    setenv("DISPLAY", started.c_str(), 1);
  }
  unsetenv("WAYLAND_DISPLAY");

  char folder[] = "/tmp/tandrel-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
  const std::string runtimeFolder = std::string(folder) + "/runtime";
  if (mkdir(runtimeFolder.c_str(), 0700) == 0) setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);

  Driver* driver = nullptr;
  int status = 0;
  {
    fw::Runtime runtime(argc, argv);
    App application;
    app::SetUp(application);
    status = fw::Run(application, [&] {
      roundsetup::Choose("Animals", "Infinite Drop", options.difficulty);
      mGlobals::bSoundOn = false;
      mGlobals::bSpeakingLevel = false;
      driver = new Driver(win::wMain(), options);  // a window never shown: the framework closes it at Quit
    });
    if (driver && driver->end.wall != 0) {
      const Sample& a = driver->idleStart;
      const Sample& b = driver->typingStart;
      const Sample& c = driver->end;
      const double idle = (b.cpu - a.cpu) / (b.wall - a.wall);      // CPU seconds per second
      const double typing = (c.cpu - b.cpu) / (c.wall - b.wall);
      const double keysPerSecond = driver->keys / (c.wall - b.wall);
      std::printf("Live round on %s: Animals, Infinite Drop, %s, sound off\n", std::getenv("DISPLAY"),
                  options.difficulty.c_str());
      std::printf("%-34s %10.2f ms CPU per s of play (%.2f %%)\n", "nothing typed", idle * 1e3, idle * 100);
      std::printf("%-34s %10.2f ms CPU per s of play (%.2f %%)\n",
                  ("typing " + std::to_string(options.rate) + " keys/s").c_str(), typing * 1e3, typing * 100);
      std::printf("%-34s %10.0f us CPU per key (%d keys)\n", "each key, over nothing typed",
                  keysPerSecond > 0 ? (typing - idle) / keysPerSecond * 1e6 : 0.0, driver->keys);
      std::printf("%-34s %10.0f us CPU per 150 ms tick (bench_tick: the tick alone, painting nothing)\n",
                  "nothing typed, per tick", idle * 0.150 * 1e6);
    } else {
      std::fprintf(stderr, "bench_live: the round did not run to its end\n");
      status = 1;
    }
    delete driver;  // closed by Quit; its widgets must go while the run-time lives
    app::ReleaseAtEnd(application);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
