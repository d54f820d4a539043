// A soak of every text field of every window: typing, pastes of all sizes and shapes, and the
// editing keys (Backspace, Delete, arrows, Home/End, select-all, undo/redo, Return), with the
// game's own ticks in between, on the headless backend. It reports the longest time the
// user-interface thread spent on any one action (the action itself and the repaint it asked
// for), and the actions that took longest, so a slow key shows with what came before it.
//
//   bench_text_soak [--steps=N] [--seed=S] [--max-paste=BYTES] [--top=K]
//
// First a fixed list of the cases that are known to be costly (a help text of one long line,
// long pastes into the typing field and the result lists, typing after them), then N random
// steps. Sound is off; the resources are the build's, except the help texts of the fixed
// cases, which are made in a temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/Testing.h"
#include "game/window/wMain.h"
#include "help/wHelp.h"
#include "scores/wHighScores.h"
#include "scores/wEnterName.h"
#include "support/RoundSetup.h"

namespace {

struct Options {
  int steps = 3000;
  unsigned seed = 1;
  std::size_t maxPaste = 200 * 1024;
  int top = 12;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = arg.substr(0, eq);
    const char* v = argv[i] + eq + 1;
    if (name == "--steps") o.steps = std::atoi(v);
    else if (name == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    else if (name == "--max-paste") o.maxPaste = std::strtoull(v, nullptr, 10);
    else if (name == "--top") o.top = std::atoi(v);
    else return false;
  }
  return o.steps >= 0 && o.top > 0;
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Stall {
  double ms = 0;
  std::string what;
};

class Soak {
 public:
  explicit Soak(const Options& o) : options_(o), random_(o.seed) {}

  // Runs one action and the repaint it asks for; records how long the thread was busy.
  void Measure(const std::string& what, const std::function<void()>& action) {
    const double t0 = Seconds();
    action();
    fw::test::Settle();
    const double ms = (Seconds() - t0) * 1e3;
    ++actions_;
    stalls_.push_back({ms, what});
    std::sort(stalls_.begin(), stalls_.end(), [](const Stall& a, const Stall& b) { return a.ms > b.ms; });
    if (stalls_.size() > static_cast<std::size_t>(options_.top)) stalls_.resize(options_.top);
    if (ms >= 100) std::printf("  %9.1f ms  %s\n", ms, what.c_str());
    std::fflush(stdout);
  }

  void Report() const {
    std::printf("\n%d actions; the longest:\n", actions_);
    for (const Stall& s : stalls_) std::printf("  %9.1f ms  %s\n", s.ms, s.what.c_str());
  }

  // A text to paste: one long line, many short lines, words, or wide characters.
  std::string PasteText(std::size_t size) {
    std::string text;
    text.reserve(size + 8);
    switch (Pick(4)) {
      case 0:
        while (text.size() < size) text += "abcdefghij";
        break;
      case 1:
        while (text.size() < size) text += "a line of help\n";
        break;
      case 2:
        while (text.size() < size) text += "cat dog horse ";
        break;
      default:
        while (text.size() < size) text += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
        break;
    }
    text.resize(size);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    return text;
  }

  std::string Keys() {
    static const char* const kKeys[] = {"Backspace", "Delete", "Left", "Right", "Up", "Down", "Home",
                                        "End", "Ctrl+Home", "Ctrl+End", "PgUp", "PgDown", "Ctrl+A",
                                        "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Return", "Shift+Left",
                                        "Shift+End", "Shift+Home", "Ctrl+X", "Ctrl+C", "Ctrl+Backspace",
                                        "Ctrl+Left", "Ctrl+Right", "Shift+Down"};
    return kKeys[Pick(std::size(kKeys))];
  }

  std::string Typed() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz ABC.,;'-0123";
    std::string s;
    for (int n = 1 + Pick(12); n > 0; --n) s += kChars[Pick(sizeof kChars - 1)];
    return s;
  }

  int Pick(std::size_t n) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_)); }
  std::size_t PasteSize() {
    // Mostly small, now and then the largest.
    switch (Pick(4)) {
      case 0: return 1 + Pick(200);
      case 1: return 1 + Pick(20000);
      default: return 1 + Pick(options_.maxPaste);
    }
  }

 private:
  Options options_;
  std::mt19937 random_;
  std::vector<Stall> stalls_;
  int actions_ = 0;
};

std::string Kb(std::size_t bytes) { return std::to_string(bytes / 1024) + " kB"; }

// A resources folder with the build's help texts, one of them replaced.
std::string HelpFolder(const std::string& name, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(fw::test::TempRoot()) / ("help-" + name);
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(TANDREL_TEST_RESOURCES))
    if (e.path().extension() == ".txt") fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << text;
  return folder.string();
}

void Edit(Soak& soak, fw::Window& w, fw::EditField& f, const std::string& where, const std::string& keys) {
  soak.Measure(where + ": " + keys, [&] {
    f.SetFocus();
    fw::test::PressKeys(w, keys);
  });
}

void Paste(Soak& soak, fw::EditField& f, const std::string& where, const std::string& text, const std::string& shape) {
  fw::test::SetClipboardText(text);
  soak.Measure(where + ": paste " + Kb(text.size()) + " " + shape, [&] {
    f.SetFocus();
    fw::test::PressPaste(f);
  });
}

// Each key on its own: a stall is what one key costs.
void Type(Soak& soak, fw::EditField& f, const std::string& where, const std::string& text) {
  for (char c : text) {
    soak.Measure(where + ": type '" + std::string(1, c) + "'", [&] {
      f.SetFocus();
      fw::test::TypeText(f, std::string(1, c));
    });
  }
}

wMain& OpenRound(const std::string& style) {
  roundsetup::Choose("Animals", style, "Easy");
  mGlobals::bSoundOn = false;
  mGlobals::bSpeakingLevel = false;
  wMain& w = win::wMain();
  w.Show();
  fw::test::Advance(2100);  // the start pause: the game loop runs from here
  return w;
}

void CloseAll() {
  fw::test::Reset();
  mGlobals::ResetToEmpty();
  resources::ResetCaches();
}

// The cases known to be costly, one after the other.
void FixedCases(Soak& soak) {
  std::string longLine;
  while (longLine.size() < 1024 * 1024) longLine += "abcdefghij";
  longLine.resize(1024 * 1024);

  std::printf("Help with a 1 MB line\n");
  std::string wideLine;  // 1 MB: a quarter million characters, each four bytes
  while (wideLine.size() < 1024 * 1024) wideLine += "\xF0\x9F\x98\x80";
  std::string latinLine(1024 * 1024, '\xE9');  // not UTF-8: shown as Latin-1
  const struct {
    const char* what;
    const std::string& text;
  } variants[] = {{"a 1 MB line of wide characters", wideLine}, {"a 1 MB Latin-1 line", latinLine}};
  roundsetup::UseInterfaceFont();
  // The first window of the run pays for loading fonts; the shipped texts show what opening
  // help costs anyway.
  soak.Measure("help: open with the shipped texts (first window of the run)", [] { win::wHelp().Show(); });
  CloseAll();
  roundsetup::UseInterfaceFont();
  for (const auto& v : variants) {
    fw::test::SetResourcesFolder(HelpFolder("ReadMeFirst0", v.text));
    soak.Measure(std::string("help: open with ") + v.what, [] { win::wHelp().Show(); });
    soak.Measure(std::string("help: Ctrl+End in ") + v.what, [] {
      wHelp& h = win::wHelp();
      h.EditField1.SetFocus();
      fw::test::PressKeys(h, "Ctrl+End");
    });
    CloseAll();
    roundsetup::UseInterfaceFont();
  }
  fw::test::SetResourcesFolder(HelpFolder("ReadMeFirst0", longLine));
  roundsetup::UseInterfaceFont();
  soak.Measure("help: open with a 1 MB line", [] { win::wHelp().Show(); });
  {
    wHelp& h = win::wHelp();
    for (const char* k : {"Ctrl+End", "PgUp", "Up", "Ctrl+A", "Ctrl+C", "Ctrl+Home", "PgDown", "End"})
      Edit(soak, h, h.EditField1, "help", k);
    soak.Measure("help: a topic", [&] { fw::test::Click(h.StaticText2); });
    soak.Measure("help: back to the long line (reopened)", [&] {
      h.Close();
      fw::test::Settle();
      win::wHelp().Show();
    });
  }
  CloseAll();

  std::printf("Typing field and result lists during a round\n");
  {
    wMain& w = OpenRound("Infinite Drop");
    const std::string big(200 * 1024, 'x');
    for (fw::EditField* f : {&w.EditField1, &w.efTyped, &w.efMissed}) {
      const std::string name = f->Name();
      Paste(soak, *f, name, big, "one line");
      Type(soak, *f, name, "abc");
      for (const char* k : {"Backspace", "Left", "Delete", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z", "Return", "Home", "Ctrl+A"})
        Edit(soak, w, *f, name, k);
      Type(soak, *f, name, "over");
      Paste(soak, *f, name, big, "one line");
      Paste(soak, *f, name, big, "one line");
      Type(soak, *f, name, "more");
      Edit(soak, w, *f, name, "Ctrl+Z");
      soak.Measure("tick", [] { fw::test::Advance(150); });
    }
    std::printf("Typing field after the end button (no tick empties it)\n");
    soak.Measure("end button", [&] { fw::test::Click(w.cvEndGame); });
    for (int i = 0; i < 3; ++i) Paste(soak, w.EditField1, "EditField1 (round over)", big, "one line");
    Type(soak, w.EditField1, "EditField1 (round over)", "typing on");
    for (const char* k : {"Backspace", "Left", "Delete", "Return", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"})
      Edit(soak, w, w.EditField1, "EditField1 (round over)", k);
    Type(soak, w.EditField1, "EditField1 (round over)", "and on");
  }
  CloseAll();

  std::printf("High scores read from a damaged file: the 64 kB it may hold in one detail text, or spread\n");
  for (int spread : {1, 10}) {
    roundsetup::UseInterfaceFont();
    for (int slot = 0; slot < 10; ++slot) {
      mGlobals::sHSDetail[slot] = slot < spread ? std::string(64 * 1024 / spread, static_cast<char>('a' + slot)) : "No Score";
      mGlobals::iHSScore[slot] = slot < spread ? 100 - slot : 0;
    }
    const std::string rows = spread == 1 ? "one 64 kB row" : "ten 6 kB rows";
    soak.Measure("high scores: open with " + rows, [] { win::wHighScores().Show(); });
    soak.Measure("high scores: a second of blinking with " + rows, [] { fw::test::Advance(1000); });
    CloseAll();
  }

  std::printf("Name entry\n");
  {
    mGlobals::iScore = 10;
    roundsetup::Choose("Animals", "Drop 100", "Easy");
    mGlobals::bSoundOn = false;
    wEnterName& n = win::wEnterName();
    n.Show();
    Paste(soak, n.edtName, "edtName", std::string(200 * 1024, 'n'), "one line");
    Type(soak, n.edtName, "edtName", "abc");
    Edit(soak, n, n.edtName, "edtName", "Ctrl+Z");
  }
  CloseAll();
}

// Random steps over every field of every window that has one.
void RandomSteps(Soak& soak, int steps) {
  int step = 0;
  while (step < steps) {
    const int scene = soak.Pick(3);
    if (scene == 0) {
      wMain& w = OpenRound(soak.Pick(2) ? "Infinite Drop" : "Drop 100");
      for (int i = 0; i < 200 && step < steps; ++i, ++step) {
        if (w.IsClosing()) break;
        fw::EditField* fields[] = {&w.EditField1, &w.EditField1, &w.efTyped, &w.efMissed};
        fw::EditField& f = *fields[soak.Pick(4)];
        const std::string name = f.Name();
        switch (soak.Pick(6)) {
          case 0: {
            const std::size_t size = soak.PasteSize();
            Paste(soak, f, name, soak.PasteText(size), "random");
            break;
          }
          case 1:
          case 2: Edit(soak, w, f, name, soak.Keys()); break;
          case 3: Type(soak, f, name, soak.Typed()); break;
          case 4: soak.Measure("tick", [] { fw::test::Advance(150); }); break;
          default:
            if (soak.Pick(20) == 0 && w.cvEndGame.Visible()) soak.Measure("end button", [&] { fw::test::Click(w.cvEndGame); });
            else Type(soak, f, name, soak.Typed());
        }
      }
    } else if (scene == 1) {
      roundsetup::UseInterfaceFont();
      wHelp& h = win::wHelp();
      h.Show();
      for (int i = 0; i < 60 && step < steps; ++i, ++step) {
        switch (soak.Pick(4)) {
          case 0: soak.Measure("help: a topic", [&] { fw::test::Click(soak.Pick(2) ? h.StaticText2 : h.StaticText5); }); break;
          case 1: Paste(soak, h.EditField1, "help", soak.PasteText(soak.PasteSize()), "random"); break;
          case 2: Type(soak, h.EditField1, "help", soak.Typed()); break;
          default: Edit(soak, h, h.EditField1, "help", soak.Keys());
        }
      }
    } else {
      mGlobals::iScore = 10;
      roundsetup::Choose("Animals", "Drop 100", "Easy");
      mGlobals::bSoundOn = false;
      wEnterName& n = win::wEnterName();
      n.Show();
      for (int i = 0; i < 40 && step < steps; ++i, ++step) {
        switch (soak.Pick(3)) {
          case 0: Paste(soak, n.edtName, "edtName", soak.PasteText(soak.PasteSize()), "random"); break;
          case 1: Type(soak, n.edtName, "edtName", soak.Typed()); break;
          default: {
            std::string k = soak.Keys();
            if (k == "Return") k = "Left";  // Return would end the window
            Edit(soak, n, n.edtName, "edtName", k);
          }
        }
      }
    }
    CloseAll();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--steps=N] [--seed=S] [--max-paste=BYTES] [--top=K]\n", argv[0]);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::test::HeadlessRuntime runtime(argc, argv);
  fw::test::SetDefaultResourcesFolder(TANDREL_TEST_RESOURCES);
  CloseAll();

  Soak soak(options);
  FixedCases(soak);
  std::printf("Random steps (seed %u)\n", options.seed);
  RandomSteps(soak, options.steps);
  soak.Report();
  CloseAll();
  return 0;
}
