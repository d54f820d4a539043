// The game's sound against a real sound server. `play` runs the game on the live backend and
// plays a scripted stretch through its windows: key sounds on the start screen, a "Letters"
// round with keys, typed (spoken) words, falling and missed words, then the same round with
// sound switched off in the preferences. It writes what the game played and what the audio
// output mixed. `check` compares that with a recording of the server's null sink (see
// sound_live.sh, which starts the server and the recorder).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/app/Timer.h"
#include "framework/testing/Testing.h"
#include "game/window/wMain.h"
#include "screens/wPreferences.h"
#include "screens/wSplash.h"

namespace {

// --- play ------------------------------------------------------------------------------------

constexpr int kKeyClicks = 24;

struct Phase {
  std::string name;
  long long startMs = 0;
  long long endMs = 0;
};

// Steps through the script on a timer of its own, as a player would act between events.
class Script {
 public:
  explicit Script(int roundSeconds) : roundMs_(roundSeconds * 1000LL), timer_(nullptr, 40, fw::Timer::ModeMultiple) {
    timer_.Action = [this] { Step(); };
  }
  std::vector<Phase> phases;

 private:
  long long Now() const { return fw::test::NowMs(); }
  void Begin(const std::string& name) {
    if (!phases.empty()) phases.back().endMs = Now();
    phases.push_back({name, Now(), 0});
    std::fprintf(stderr, "sound_live: %6.1f s  %s\n", Now() / 1000.0, name.c_str());
    at_ = Now();
    count_ = 0;
  }
  long long Since() const { return Now() - at_; }

  // Types the lowest falling word; with `every` 2, every other word is left to fall.
  void TypeAWord(wMain& w) {
    for (int i = 0; i < wMain::kSlots; ++i) {
      if (w.sWordsInPlayStatus[i] != wMain::kStatusOnscreen) continue;
      if (w.sWordsInPlayY[i] < 60) return;  // let it be seen (and its fall sound heard) first
      if (skip_.count(w.sWordsInPlayWord[i] + std::to_string(i))) continue;
      if (++typed_ % 5 == 0) {  // some are missed
        skip_[w.sWordsInPlayWord[i] + std::to_string(i)] = true;
        continue;
      }
      fw::test::TypeText(w.EditField1, w.sWordsInPlayWord[i]);
      return;
    }
  }

  void Step() {
    switch (step_) {
      case 0:  // the start screen is up and its start sound over
        if (!mGlobals::bSplashIsOpen || Now() < 1800) return;
        Begin("key clicks");
        step_ = 1;
        return;
      case 1:  // key sounds alone: radio buttons, one every 250 ms
        if (Since() < 250 * (count_ + 1)) return;
        fw::test::Push(count_ % 2 ? win::wSplash().rdEasy : win::wSplash().rdMedium);
        if (++count_ == kKeyClicks) step_ = 2;
        return;
      case 2:
        if (Since() < 250 * (count_ + 2)) return;
        fw::test::Push(win::wSplash().rdInfiniteDrop);
        fw::test::Push(win::wSplash().rdHard);
        step_ = 3;
        return;
      case 3:  // a round of "Letters": spoken words
        if (Since() < 250 * (count_ + 4)) return;
        Begin("round");
        fw::test::Push(win::wSplash().BevelButton5);
        step_ = 4;
        return;
      case 4:
        if (!mGlobals::bMainIsOpen) return;
        if (Since() >= roundMs_) {
          Begin("end of round");
          fw::test::ChooseMenuItem("FileEndThisRound");
          step_ = 5;
          return;
        }
        if (Since() - lastType_ >= 700 && Since() > 2500) {
          lastType_ = Since();
          TypeAWord(win::wMain());
        }
        return;
      case 5:  // sound off in the preferences
        if (!mGlobals::bSplashIsOpen || Since() < 2500) return;
        Begin("silent");
        fw::test::ChooseMenuItem("HelpPreferences");
        if (mGlobals::bPreferencesIsOpen && win::wPreferences().chSound.Value()) fw::test::Push(win::wPreferences().chSound);
        step_ = 6;
        return;
      case 6:
        if (Since() < 500) return;
        if (mGlobals::bPreferencesIsOpen) win::wPreferences().Close();
        step_ = 7;
        return;
      case 7:
        if (Since() < 1000) return;
        for (int i = 0; i < 6; ++i) fw::test::Push(win::wSplash().rdEasy), fw::test::Push(win::wSplash().rdMedium);
        fw::test::Push(win::wSplash().BevelButton5);
        lastType_ = Since();
        step_ = 8;
        return;
      case 8:
        if (!mGlobals::bMainIsOpen) return;
        if (Since() >= 12000) {
          fw::test::ChooseMenuItem("FileEndThisRound");
          step_ = 9;
          return;
        }
        if (Since() - lastType_ >= 700) {
          lastType_ = Since();
          TypeAWord(win::wMain());
        }
        return;
      case 9:
        if (Since() < 13000) return;
        Begin("done");
        timer_.SetMode(fw::Timer::ModeOff);
        if (fw::Application* app = fw::TheApplication()) app->Quit(0);
        return;
    }
  }

  long long roundMs_;
  fw::Timer timer_;
  int step_ = 0;
  long long at_ = 0;
  int count_ = 0;
  long long lastType_ = 0;
  int typed_ = 0;
  std::map<std::string, bool> skip_;
};

int Play(const std::string& eventsPath, int roundSeconds) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "sound_live";
  char* argv[] = {name, nullptr};
  fw::test::RecordingLiveRuntime runtime(argc, argv);
  const long long epochAtZero =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
      fw::test::NowMs();
  fw::test::RecordLiveAudio(true);
  App application;
  app::SetUp(application);
  Script script(roundSeconds);
  const int status = fw::Run(application, [] { win::wSplash(); });

  std::map<std::string, int> durations;
  for (fw::Sound* s : {&sndStart(), &sndSelect(), &sndType(), &sndBegin(), &sndWordFall(), &sndTypedNoSpeak(),
                       &sndMissed(), &sndGameOver(), &sndSuccess()})
    durations[s->Name()] = s->DurationMs();
  std::ofstream out(eventsPath);
  out << "epoch " << epochAtZero << "\n";
  for (const auto& p : script.phases) out << "phase " << p.startMs << " " << p.endMs << " " << p.name << "\n";
  for (const auto& p : fw::test::Recorded().sounds)
    out << "play " << p.atMs << " " << durations[p.name] << " " << p.volume << " " << p.name << "\n";
  for (const auto& text : fw::test::Recorded().spoken) out << "speak " << text << "\n";
  for (const auto& h : fw::test::LiveAudioHeard())
    out << (h.speech ? "heardspeech " : "heard ") << h.firstMs << " " << h.lastMs << " " << h.voicedFromMs << " "
        << h.voicedToMs << " " << h.name << "\n";
  app::ReleaseAtEnd(application);
  return status;
}

// --- check -----------------------------------------------------------------------------------

constexpr int kRate = 44100;
constexpr int kWindowMs = 10;
// A 10 ms window holds sound when its peak passes about -36 dBFS.
constexpr int kThreshold = 500;
// How far a recorded sound may stray from where the output's log puts it.
constexpr int kSlackMs = 120;

struct Interval {
  long long from, to;  // ms, on the live clock
  std::string name;
  long long voicedFrom = 0, voicedTo = 0;
};

int Check(const std::string& recordingPath, long long recordingEpoch, const std::string& eventsPath) {
  std::ifstream rec(recordingPath, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(rec)), std::istreambuf_iterator<char>());
  const std::size_t samples = bytes.size() / 2;
  const int perWindow = kRate * kWindowMs / 1000;
  std::vector<bool> loud(samples / perWindow);
  for (std::size_t w = 0; w < loud.size(); ++w) {
    int peak = 0;
    for (int i = 0; i < perWindow; ++i) {
      const std::size_t at = (w * perWindow + i) * 2;
      const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    loud[w] = peak > kThreshold;
  }

  long long epoch = 0;
  std::vector<Phase> phases;
  std::vector<Interval> plays, heard, speech;
  std::vector<std::string> spoken;
  std::ifstream events(eventsPath);
  for (std::string line; std::getline(events, line);) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    long long a = 0, b = 0;
    std::string rest;
    if (kind == "epoch") {
      in >> epoch;
    } else if (kind == "phase") {
      in >> a >> b >> std::ws;
      std::getline(in, rest);
      phases.push_back({rest, a, b});
    } else if (kind == "play") {
      int volume = 0;
      in >> a >> b >> volume >> rest;
      plays.push_back({a, a + b, rest});
    } else if (kind == "speak") {
      std::getline(in >> std::ws, rest);
      spoken.push_back(rest);
    } else if (kind == "heard" || kind == "heardspeech") {
      long long voicedFrom = 0, voicedTo = 0;
      in >> a >> b >> voicedFrom >> voicedTo >> std::ws;
      std::getline(in, rest);
      (kind == "heard" ? heard : speech).push_back({a, b, rest, voicedFrom, voicedTo});
    }
  }
  const long long shift = epoch - recordingEpoch;  // live clock -> recording clock
  const auto window = [&](long long ms) { return ms / kWindowMs; };
  const auto loudAt = [&](long long ms, long long offset) {
    const long long w = window(ms + shift + offset);
    return w >= 0 && w < static_cast<long long>(loud.size()) && loud[static_cast<std::size_t>(w)];
  };
  const auto loudIn = [&](long long from, long long to, long long offset) {
    int n = 0;
    for (long long ms = from; ms < to; ms += kWindowMs) n += loudAt(ms, offset);
    return n;
  };

  // The recorder starts up to a second or so after its time stamp: line the output's log up
  // with the recording by its short sounds, which leave sharp marks.
  long long offset = 0;
  int best = -1;
  for (long long o = -3000; o <= 3000; o += kWindowMs) {
    int score = 0;
    for (const auto& h : heard)
      if (h.to - h.from < 300) score += loudIn(h.from, h.to, o) - loudIn(h.to + 60, h.to + 120, o);
    if (score > best) best = score, offset = o;
  }
  std::printf("recording: %.1f s; output log lined up %+lld ms from the time stamps\n",
              static_cast<double>(loud.size()) * kWindowMs / 1000.0, offset);

  int failures = 0;
  const auto fail = [&](const std::string& what) {
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
  };
  const auto phase = [&](const std::string& name) {
    for (const auto& p : phases)
      if (p.name == name) return p;
    return Phase{};
  };
  const Phase clicks = phase("key clicks"), round = phase("round"), silent = phase("silent");
  if (clicks.endMs == 0 || round.endMs == 0 || silent.endMs == 0) fail("the script did not run to its end");

  // Every play the game made with sound on is mixed and heard, near when it was made.
  std::map<std::string, int> made, unheard;
  for (const auto& p : plays) {
    ++made[p.name];
    if (loudIn(p.from - kSlackMs, p.to + 400, offset) == 0) ++unheard[p.name];
  }
  for (const auto& [name, n] : made) {
    std::printf("  %-16s played %3d, not heard %d\n", name.c_str(), n, unheard[name]);
    if (unheard[name] > 0) fail(name + " was not heard every time it was played");
  }
  for (const char* name : {"sndType", "sndWordFall"})
    if (made[name] <= 20) fail(std::string(name) + " was played only " + std::to_string(made[name]) + " times");
  // The start screen's clicks are alone: each one is its own short burst.
  int clickBursts = 0;
  for (const auto& h : heard)
    if (h.name == "sndType" && h.from >= clicks.startMs && h.to <= clicks.endMs && loudIn(h.from - kSlackMs, h.to + kSlackMs, offset) > 0)
      ++clickBursts;
  if (clickBursts < kKeyClicks) fail("only " + std::to_string(clickBursts) + " of the start screen's key clicks were heard");

  // Speech: every text the game said, in order, mixed and heard in full length.
  std::printf("  spoken %zu texts, mixed %zu\n", spoken.size(), speech.size());
  if (spoken.size() < 10) fail("fewer than 10 texts were spoken in the round");
  // Speech is judged where its samples sound and no other sound plays, or a key click would
  // pass for a word.
  const auto otherSound = [&](long long ms) {
    return std::any_of(heard.begin(), heard.end(), [&](const Interval& h) { return ms >= h.from - 30 && ms < h.to + 60; });
  };
  std::size_t unjudged = 0;
  for (std::size_t i = 0; i < spoken.size(); ++i) {
    if (i >= speech.size() || speech[i].name != spoken[i]) {
      fail("spoken text " + std::to_string(i) + " (\"" + spoken[i] + "\") was not mixed in its turn");
      break;
    }
    const Interval& s = speech[i];
    int free = 0, loudFree = 0;
    for (long long ms = s.voicedFrom; ms < s.voicedTo; ms += kWindowMs) {
      if (otherSound(ms)) continue;
      ++free;
      loudFree += loudAt(ms, offset);
    }
    if (free < 5) {
      ++unjudged;
      continue;
    }
    // Where the word's own samples sound, the recording must too, short pauses apart. A short
    // word ("h") can have most of its free part on its breath and the quiet end of its last
    // sound: a quarter is asked, where a silenced word shows none.
    if (loudFree * 4 < free)
      fail("\"" + s.name + "\" was not heard (" + std::to_string(loudFree * kWindowMs) + " ms of sound in " +
           std::to_string(free * kWindowMs) + " ms without other sounds)");
  }
  const std::size_t judged = std::min(spoken.size(), speech.size()) - unjudged;
  std::printf("  spoken texts judged alone: %zu (the others overlapped other sounds)\n", judged);
  if (judged < 8) fail("too few spoken texts were heard apart from other sounds to judge them");
  // The log's times jitter by a few ms with the output's buffer; more than that is an overlap.
  for (std::size_t i = 1; i < speech.size(); ++i)
    if (speech[i].from < speech[i - 1].to - 30) fail("\"" + speech[i].name + "\" began before the text before it ended");

  // Sound where nothing plays: none. With sound off: none at all.
  std::vector<Interval> expected = heard;
  expected.insert(expected.end(), speech.begin(), speech.end());
  long long strayMs = 0;
  for (long long ms = 0; ms < silent.startMs; ms += kWindowMs) {
    const bool explained = std::any_of(expected.begin(), expected.end(), [&](const Interval& e) {
      return ms >= e.from - kSlackMs && ms < e.to + kSlackMs;
    });
    if (!explained && loudAt(ms, offset)) strayMs += kWindowMs;
  }
  if (strayMs > 200) fail(std::to_string(strayMs) + " ms of sound where the game played nothing");
  const int silentLoud = loudIn(silent.startMs + 300, silent.endMs, offset);
  std::printf("  with sound off: %d ms of sound in %.1f s\n", silentLoud * kWindowMs, (silent.endMs - silent.startMs) / 1000.0);
  if (silentLoud > 0) fail("sound was heard with sound switched off");

  // The measure: seconds with sound in the round, against seconds in which it plays something
  // (from the first to the last sample of each sound that stands out from silence).
  long long playing = 0, voiced = 0, withSound = 0;
  for (long long ms = round.startMs; ms < round.endMs; ms += kWindowMs) {
    const auto any = [&](auto inside) { return std::any_of(expected.begin(), expected.end(), inside); };
    playing += any([&](const Interval& e) { return ms >= e.from && ms < e.to; }) ? kWindowMs : 0;
    voiced += any([&](const Interval& e) { return ms >= e.voicedFrom && ms < e.voicedTo; }) ? kWindowMs : 0;
    withSound += loudAt(ms, offset) ? kWindowMs : 0;
  }
  std::printf("round of %.1f s: sound heard %.1f s; the game plays something %.1f s (%.1f s of it past the"
              " silent lead-in and lead-out of words)\n",
              (round.endMs - round.startMs) / 1000.0, withSound / 1000.0, playing / 1000.0, voiced / 1000.0);
  if (withSound * 2 < playing) fail("less than half of the time with something playing had sound");
  std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play" && argc == 4) return Play(argv[2], std::atoi(argv[3]));
  if (mode == "check" && argc == 5) return Check(argv[2], std::atoll(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: %s play EVENTS ROUND_SECONDS | check RECORDING.raw RECORDING_EPOCH_MS EVENTS\n", argv[0]);
  return 2;
}
