// The game's sound against a real sound server. `play` runs the game on the live backend and
// plays a scripted stretch through its windows: key sounds on the start screen, a quiet while
// in which the output rests, a key sound, a spoken text and a word list's click each after a
// rest, a "Letters" round with keys, typed (spoken) words, falling and missed words, then the same round with
// sound switched off in the preferences, and last, with sound on again, a round during which
// the sound server is killed and a new one started. It writes what the game played and what
// the audio output mixed. `check` compares that with the recordings of the two servers' null
// sinks (see sound_live.sh, which starts the servers and the recorders).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// Quiet for this long, the output has rested (it does after a second).
constexpr long long kRestMs = 2500;

struct Phase {
  std::string name;
  long long startMs = 0;
  long long endMs = 0;
};

// Steps through the script on a timer of its own, as a player would act between events.
class Script {
 public:
  Script(int roundSeconds, std::string signalDir)
      : roundMs_(roundSeconds * 1000LL), signalDir_(std::move(signalDir)), timer_(nullptr, 40, fw::Timer::ModeMultiple) {
    timer_.Action = [this] { Step(); };
  }
  std::vector<Phase> phases;
  // Words typed to the end, with when: each is spoken (sound on, a spoken list).
  std::vector<std::pair<long long, std::string>> typedWords;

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
      typedWords.emplace_back(Now(), w.sWordsInPlayWord[i]);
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
        fw::test::Push(win::wSplash().rdMedium);
        step_ = 20;
        return;
      // Quiet: the output rests (sound_live.sh looks for the game's stream on the server), and
      // what comes after a rest, a key sound, a spoken word and a word list's click, is heard
      // whole and at once.
      case 20:
        if (Since() < 250 * (count_ + 2) + kRestMs) return;
        Begin("rest");
        std::ofstream(signalDir_ + "/rest").flush();
        step_ = 21;
        return;
      case 21:
        if (!std::filesystem::exists(signalDir_ + "/rest-checked") && Since() < 3000) return;
        Begin("key after a rest");
        fw::test::Push(win::wSplash().rdHard);  // the round's difficulty
        step_ = 22;
        return;
      case 22:
        if (Since() < kRestMs) return;
        Begin("speech after a rest");
        fw::Speak("quiet");
        step_ = 3;
        return;
      case 3:  // after a rest, a round of "Letters": spoken words
        if (Since() < kRestMs) return;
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
      case 9:  // sound on again
        if (Since() < 13000) return;
        Begin("sound on");
        fw::test::ChooseMenuItem("HelpPreferences");
        if (mGlobals::bPreferencesIsOpen && !win::wPreferences().chSound.Value()) fw::test::Push(win::wPreferences().chSound);
        step_ = 10;
        return;
      case 10:  // a spoken round, and the sound server goes away
        if (Since() < 13500) return;
        if (mGlobals::bPreferencesIsOpen) win::wPreferences().Close();
        Begin("server gone");
        std::ofstream(signalDir_ + "/kill").flush();
        fw::test::Push(win::wSplash().rdHard);  // words come often
        fw::test::Push(win::wSplash().BevelButton5);
        lastType_ = 0;
        wordsTyped_ = 0;
        step_ = 11;
        return;
      case 11:  // the round goes on without a server until a new one answers: keys, and one
                // word (not to be spoken) once another falls too, left for the new server
        TypeOnSchedule(wordsTyped_ == 0 && Falling() >= 2, 350);
        if (std::filesystem::exists(signalDir_ + "/back")) {
          Begin("server back");
          step_ = 12;
        } else if (Since() > 20000) {
          Begin("no server came back");
          step_ = 12;
        }
        return;
      case 12: {
        // Keys alone until one is played again (a play is recorded only while the game has an
        // output), then the falling words too: a word typed before is not spoken, and the
        // words left on the field are for the new server.
        const auto& plays = fw::test::Recorded().sounds;
        if (!heardBack_ && std::any_of(plays.begin(), plays.end(), [&](const fw::test::SoundPlay& p) { return p.atMs >= at_; })) {
          heardBack_ = true;
          lastType_ = -1000;  // a word at once
        }
        // Once back, as in the first round: a word's speech is judged where no click sounds.
        TypeOnSchedule(heardBack_, heardBack_ ? 700 : 350);
        if (Since() < 8000) return;
        fw::test::ChooseMenuItem("FileEndThisRound");
        step_ = 13;
        return;
      }
      case 13:
        if (Since() < 9500) return;
        Begin("done");
        timer_.SetMode(fw::Timer::ModeOff);
        if (fw::Application* app = fw::TheApplication()) app->Quit(0);
        return;
    }
  }

  int Falling() const {
    if (!mGlobals::bMainIsOpen) return 0;
    const wMain& w = win::wMain();
    return static_cast<int>(std::count(w.sWordsInPlayStatus.begin(), w.sWordsInPlayStatus.end(), wMain::kStatusOnscreen));
  }

  // While the server is away and once it is back: a key every `everyMs`, and with `words` a
  // falling word (whatever its height) in its place when there is one.
  void TypeOnSchedule(bool words, long long everyMs) {
    if (!mGlobals::bMainIsOpen || Now() - lastType_ < everyMs) return;
    lastType_ = Now();
    wMain& w = win::wMain();
    for (int i = 0; i < wMain::kSlots && words; ++i) {
      if (w.sWordsInPlayStatus[i] != wMain::kStatusOnscreen) continue;
      fw::test::TypeText(w.EditField1, w.sWordsInPlayWord[i]);
      typedWords.emplace_back(Now(), w.sWordsInPlayWord[i]);
      ++wordsTyped_;
      return;
    }
    fw::test::TypeText(w.EditField1, "1");  // in no word of the list: a key sound alone
  }

  long long roundMs_;
  std::string signalDir_;
  fw::Timer timer_;
  int step_ = 0;
  long long at_ = 0;
  int count_ = 0;
  long long lastType_ = 0;
  int wordsTyped_ = 0;
  bool heardBack_ = false;
  int typed_ = 0;
  std::map<std::string, bool> skip_;
};

int Play(const std::string& eventsPath, int roundSeconds, const std::string& signalDir) {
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
  Script script(roundSeconds, signalDir);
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
  for (const auto& [ms, word] : script.typedWords) out << "typed " << ms << " " << word << "\n";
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
// A new sound server must hear the game again this soon after it answers.
constexpr long long kBackWithinMs = 3000;
// ... and speak a word this soon after it is typed (it is synthesised first).
constexpr long long kSpokenWithinMs = 1500;
// A sound after a rest may come this much later than one while the output runs, at most (the
// recording's windows are 10 ms; bench/sound_latency measures it finely).
constexpr long long kAfterRestSlackMs = 40;

struct Interval {
  long long from, to;  // ms, on the live clock
  std::string name;
  long long voicedFrom = 0, voicedTo = 0;
};

// Which 10 ms windows of a recording hold sound, on the live clock once lined up.
class Recording {
 public:
  Recording(const std::string& path, long long shift) : shift_(shift) {
    std::ifstream rec(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(rec)), std::istreambuf_iterator<char>());
    const std::size_t samples = bytes.size() / 2;
    const int perWindow = kRate * kWindowMs / 1000;
    loud_.resize(samples / perWindow);
    for (std::size_t w = 0; w < loud_.size(); ++w) {
      int peak = 0;
      for (int i = 0; i < perWindow; ++i) {
        const std::size_t at = (w * perWindow + i) * 2;
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
      }
      loud_[w] = peak > kThreshold;
    }
  }
  double Seconds() const { return static_cast<double>(loud_.size()) * kWindowMs / 1000.0; }
  // The live-clock ms at which the recording ends.
  long long EndMs() const { return static_cast<long long>(loud_.size()) * kWindowMs - shift_ - offset_; }

  bool LoudAt(long long ms) const {
    const long long w = (ms + shift_ + offset_) / kWindowMs;
    return w >= 0 && w < static_cast<long long>(loud_.size()) && loud_[static_cast<std::size_t>(w)];
  }
  int LoudIn(long long from, long long to) const {
    int n = 0;
    for (long long ms = from; ms < to; ms += kWindowMs) n += LoudAt(ms);
    return n;
  }

  // The recorder starts up to a second or so after its time stamp: lines the output's log up
  // with the recording by its short sounds, which leave sharp marks.
  long long LineUp(const std::vector<Interval>& heard) {
    long long best = 0;
    int bestScore = -1;
    for (long long o = -3000; o <= 3000; o += kWindowMs) {
      offset_ = o;
      int score = 0;
      for (const auto& h : heard)
        if (h.to - h.from < 300) score += LoudIn(h.from, h.to) - LoudIn(h.to + 60, h.to + 120);
      if (score > bestScore) bestScore = score, best = o;
    }
    offset_ = best;
    return best;
  }

 private:
  std::vector<bool> loud_;
  long long shift_;
  long long offset_ = 0;
};

long long Median(std::vector<long long> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Check(const std::string& recordingPath, long long recordingEpoch, const std::string& eventsPath,
          const std::string& recording2Path, const std::string& restartPath, const std::string& restPath) {
  long long epoch = 0;
  std::vector<Phase> phases;
  std::vector<Interval> plays, heard, speech;
  std::vector<std::string> spoken;
  std::vector<long long> typed;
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
    } else if (kind == "typed") {
      in >> a;
      typed.push_back(a);
    } else if (kind == "heard" || kind == "heardspeech") {
      long long voicedFrom = 0, voicedTo = 0;
      in >> a >> b >> voicedFrom >> voicedTo >> std::ws;
      std::getline(in, rest);
      (kind == "heard" ? heard : speech).push_back({a, b, rest, voicedFrom, voicedTo});
    }
  }
  std::map<std::string, long long> restart, rest;
  std::ifstream restartFile(restartPath), restFile(restPath);
  for (std::string what; restartFile >> what;) restartFile >> restart[what];
  for (std::string what; restFile >> what;) restFile >> rest[what];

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
  const Phase clicks = phase("key clicks"), round = phase("round"), silent = phase("silent"),
              back = phase("server back");
  if (clicks.endMs == 0 || round.endMs == 0 || silent.endMs == 0 || back.endMs == 0)
    fail("the script did not run to its end");
  if (!restart.count("kill") || !restart.count("back") || !restart.count("recording2")) {
    fail("the sound server was not restarted");
    return 1;
  }
  // The server's end and return, on the live clock.
  const long long killMs = restart["kill"] - epoch;
  const long long backMs = restart["back"] - epoch;
  const auto before = [&](const std::vector<Interval>& all, long long ms) {
    std::vector<Interval> some;
    for (const auto& i : all)
      if (i.to < ms) some.push_back(i);
    return some;
  };
  const auto after = [&](const std::vector<Interval>& all, long long ms) {
    std::vector<Interval> some;
    for (const auto& i : all)
      if (i.from >= ms) some.push_back(i);
    return some;
  };

  // --- the first server, until it is killed ---
  Recording rec(recordingPath, epoch - recordingEpoch);
  const long long offset = rec.LineUp(before(heard, killMs));
  std::printf("recording: %.1f s; output log lined up %+lld ms from the time stamps\n", rec.Seconds(), offset);

  // Every play the game made with sound on is mixed and heard, near when it was made.
  std::map<std::string, int> made, unheard;
  for (const auto& p : before(plays, killMs - 400)) {
    ++made[p.name];
    if (rec.LoudIn(p.from - kSlackMs, p.to + 400) == 0) ++unheard[p.name];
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
    if (h.name == "sndType" && h.from >= clicks.startMs && h.to <= clicks.endMs && rec.LoudIn(h.from - kSlackMs, h.to + kSlackMs) > 0)
      ++clickBursts;
  if (clickBursts < kKeyClicks) fail("only " + std::to_string(clickBursts) + " of the start screen's key clicks were heard");

  // Speech is judged where its samples sound and no other sound plays, or a key click would
  // pass for a word. Where the word's own samples sound, the recording must too, short pauses
  // apart. A short word ("h") can have most of its free part on its breath and the quiet end
  // of its last sound: a quarter is asked, where a silenced word shows none.
  const auto otherSound = [&](long long ms) {
    return std::any_of(heard.begin(), heard.end(), [&](const Interval& h) { return ms >= h.from - 30 && ms < h.to + 60; });
  };
  enum class Judged { Heard, NotHeard, Overlapped };
  const auto judge = [&](const Recording& r, const Interval& s, int* loudMs, int* freeMs) {
    int free = 0, loudFree = 0;
    for (long long ms = s.voicedFrom; ms < s.voicedTo; ms += kWindowMs) {
      if (otherSound(ms)) continue;
      ++free;
      loudFree += r.LoudAt(ms);
    }
    *loudMs = loudFree * kWindowMs, *freeMs = free * kWindowMs;
    if (free < 5) return Judged::Overlapped;
    return loudFree * 4 < free ? Judged::NotHeard : Judged::Heard;
  };

  // A rest: while quiet, the game held no stream on the server. What came after it is heard
  // whole and as soon as a key sound while the output runs (the start screen's clicks).
  if (!rest.count("streams")) fail("the game's streams on the server were not looked at while it was quiet");
  else if (rest["streams"] != 0) fail("while quiet, the game kept " + std::to_string(rest["streams"]) + " stream(s) on the server");
  // The sounds played so far wait in the server's sample cache (the key sound is taken out of
  // it, and must be sent again).
  if (rest["samples"] < 2) fail("the game's sounds were not in the server's sample cache");
  // When a play is first heard after it was asked for (a window early, as windows fall), or
  // kNotHeard.
  constexpr long long kNotHeard = -1000;
  const auto onset = [&](const Interval& p) -> long long {
    for (long long ms = p.from - 2 * kWindowMs; ms < p.from + 500; ms += kWindowMs)
      if (rec.LoudAt(ms)) return ms - p.from;
    return kNotHeard;
  };
  const auto firstPlay = [&](const Phase& in, const std::string& name) -> const Interval* {
    for (const auto& p : plays)
      if (p.name == name && p.from >= in.startMs && (in.endMs == 0 || p.from < in.endMs)) return &p;
    return nullptr;
  };
  const auto voicedMs = [&](const Interval& p) -> long long {
    for (const auto& h : heard)
      if (h.name == p.name && h.from >= p.from) return h.voicedTo - h.voicedFrom;
    return 0;
  };
  std::vector<long long> runningOnsets;
  std::vector<long long> runningLoud;
  for (const auto& p : plays) {
    if (p.name != "sndType" || p.from < clicks.startMs || p.from >= clicks.endMs) continue;
    const long long d = onset(p);
    if (d == kNotHeard) continue;
    runningOnsets.push_back(d);
    runningLoud.push_back(rec.LoudIn(p.from + d, p.from + d + voicedMs(p)));
  }
  const long long runningOnset = Median(runningOnsets);
  std::printf("  a key sound while the output runs: heard %lld ms after it was asked for (median)\n", runningOnset);
  for (const auto& [phaseName, name] : {std::pair<std::string, std::string>{"key after a rest", "sndType"},
                                        {"round", "sndSelect"}}) {
    const Interval* p = firstPlay(phase(phaseName), name);
    if (!p) {
      fail(name + " was not played after a rest");
      continue;
    }
    const long long d = onset(*p);
    const long long voiced = voicedMs(*p);
    const int loud = d == kNotHeard ? 0 : rec.LoudIn(p->from + d, p->from + d + voiced);
    if (d != kNotHeard)
      std::printf("  %s after a rest: heard %lld ms after it was asked for, loud %d ms of its %lld ms\n", name.c_str(), d,
                  loud * kWindowMs, voiced);
    if (d == kNotHeard) fail(name + " after a rest was not heard");
    else if (d > runningOnset + kAfterRestSlackMs)
      fail(name + " after a rest was heard " + std::to_string(d) + " ms after it was asked for");
    // Whole: as long as the same sound while running, or most of a sound heard only here.
    const long long wholeMs = name == "sndType" ? Median(runningLoud) * kWindowMs - kWindowMs : voiced * 7 / 10;
    if (loud * kWindowMs < wholeMs) fail(name + " after a rest was not heard whole");
  }
  {
    const auto s = std::find_if(speech.begin(), speech.end(), [&](const Interval& i) { return i.name == "quiet"; });
    int loudMs = 0, freeMs = 0;
    if (s == speech.end()) fail("the text spoken after a rest was not mixed");
    else if (judge(rec, *s, &loudMs, &freeMs) != Judged::Heard || !rec.LoudIn(s->voicedFrom - kSlackMs, s->voicedFrom + 60))
      fail("the text spoken after a rest was not heard from its start (" + std::to_string(loudMs) + " ms of sound in " +
           std::to_string(freeMs) + " ms)");
  }

  // Speech: every text the game said, in order, mixed and heard in full length.
  const std::vector<Interval> speechBefore = before(speech, killMs);
  std::printf("  spoken %zu texts, mixed %zu before the server went\n", spoken.size(), speechBefore.size());
  if (spoken.size() < 10) fail("fewer than 10 texts were spoken in the round");
  // In order, none twice, none out of turn. A word the output could not hand to the server
  // while it was still worth hearing (a machine too busy for a second) is dropped, not spoken
  // late: a couple may be missing.
  constexpr std::size_t kMayDrop = 2;
  std::size_t judged = 0, next = 0, dropped = 0;
  for (std::size_t i = 0; i < speechBefore.size(); ++i) {
    std::size_t at = next;
    while (at < spoken.size() && spoken[at] != speechBefore[i].name) ++at;
    if (at == spoken.size()) {
      fail("mixed text " + std::to_string(i) + " (\"" + speechBefore[i].name + "\") was not the one spoken in its turn");
      std::string around = "    spoken:";
      for (std::size_t k = next > 2 ? next - 2 : 0; k < std::min(spoken.size(), next + 3); ++k) around += " \"" + spoken[k] + "\"";
      around += "\n    mixed (from, ms):";
      for (std::size_t k = i > 2 ? i - 2 : 0; k < std::min(speechBefore.size(), i + 3); ++k)
        around += " \"" + speechBefore[k].name + "\" " + std::to_string(speechBefore[k].from);
      std::printf("%s\n", around.c_str());
      break;
    }
    dropped += at - next;
    next = at + 1;
    int loudMs = 0, freeMs = 0;
    const Judged j = judge(rec, speechBefore[i], &loudMs, &freeMs);
    if (j == Judged::Overlapped) continue;
    ++judged;
    if (j == Judged::NotHeard)
      fail("\"" + speechBefore[i].name + "\" was not heard (" + std::to_string(loudMs) + " ms of sound in " +
           std::to_string(freeMs) + " ms without other sounds)");
  }
  std::printf("  spoken texts judged alone: %zu (the others overlapped other sounds); dropped: %zu\n", judged, dropped);
  if (dropped > kMayDrop) fail(std::to_string(dropped) + " spoken texts were never mixed");
  if (judged < 8) fail("too few spoken texts were heard apart from other sounds to judge them");
  // The log's times jitter by a few ms with the output's buffer; more than that is an overlap.
  for (std::size_t i = 1; i < speech.size(); ++i)
    if (speech[i].from < speech[i - 1].to - 30) fail("\"" + speech[i].name + "\" began before the text before it ended");

  // Sound where nothing plays: none. With sound off: none at all.
  std::vector<Interval> expected = heard;
  expected.insert(expected.end(), speech.begin(), speech.end());
  const auto explained = [&](long long ms, const std::vector<Interval>& by) {
    return std::any_of(by.begin(), by.end(), [&](const Interval& e) { return ms >= e.from - kSlackMs && ms < e.to + kSlackMs; });
  };
  long long strayMs = 0;
  for (long long ms = 0; ms < silent.startMs; ms += kWindowMs)
    if (!explained(ms, expected) && rec.LoudAt(ms)) strayMs += kWindowMs;
  if (strayMs > 200) fail(std::to_string(strayMs) + " ms of sound where the game played nothing");
  const int silentLoud = rec.LoudIn(silent.startMs + 300, silent.endMs);
  std::printf("  with sound off: %d ms of sound in %.1f s\n", silentLoud * kWindowMs, (silent.endMs - silent.startMs) / 1000.0);
  if (silentLoud > 0) fail("sound was heard with sound switched off");

  // The measure: seconds with sound in the round, against seconds in which it plays something
  // (from the first to the last sample of each sound that stands out from silence).
  long long playing = 0, voiced = 0, withSound = 0;
  for (long long ms = round.startMs; ms < round.endMs; ms += kWindowMs) {
    const auto any = [&](auto inside) { return std::any_of(expected.begin(), expected.end(), inside); };
    playing += any([&](const Interval& e) { return ms >= e.from && ms < e.to; }) ? kWindowMs : 0;
    voiced += any([&](const Interval& e) { return ms >= e.voicedFrom && ms < e.voicedTo; }) ? kWindowMs : 0;
    withSound += rec.LoudAt(ms) ? kWindowMs : 0;
  }
  std::printf("round of %.1f s: sound heard %.1f s; the game plays something %.1f s (%.1f s of it past the"
              " silent lead-in and lead-out of words)\n",
              (round.endMs - round.startMs) / 1000.0, withSound / 1000.0, playing / 1000.0, voiced / 1000.0);
  if (withSound * 2 < playing) fail("less than half of the time with something playing had sound");

  // --- the new server on the same socket ---
  Recording rec2(recording2Path, epoch - restart["recording2"]);
  const std::vector<Interval> heardBack = after(heard, backMs), speechBack = after(speech, backMs);
  const long long offset2 = rec2.LineUp(heardBack);
  std::printf("server killed at %.1f s, a new one answered %.1f s later; its recording: %.1f s, lined up %+lld ms\n",
              killMs / 1000.0, (backMs - killMs) / 1000.0, rec2.Seconds(), offset2);
  // Key sounds and speech are heard again, soon.
  long long keyBack = -1, speechBackAt = -1;
  for (const auto& p : after(plays, backMs))
    if (p.name == "sndType" && p.to + 400 < rec2.EndMs() && rec2.LoudIn(p.from - kSlackMs, p.to + 400) > 0) {
      keyBack = p.from;
      break;
    }
  // A word that overlapped other sounds still counts as back when its onset is in the
  // recording; one judged alone must be heard, and one at least must be judged alone.
  std::string speechBackSeen;
  bool speechJudgedBack = false;
  for (const auto& s : speechBack) {
    if (s.voicedTo + kSlackMs >= rec2.EndMs()) break;
    int loudMs = 0, freeMs = 0;
    const Judged j = judge(rec2, s, &loudMs, &freeMs);
    const bool onset = rec2.LoudIn(s.voicedFrom - kSlackMs, s.voicedFrom + 60) > 0;
    speechBackSeen += " \"" + s.name + "\" at " + std::to_string(s.voicedFrom - backMs) + " ms " +
                      (j == Judged::Heard ? "heard" : j == Judged::NotHeard ? "NOT HEARD" : onset ? "overlapped" : "overlapped, no onset") + ",";
    if (j == Judged::NotHeard) fail("\"" + s.name + "\" was not heard from the new server");
    if (speechBackAt < 0 && (j == Judged::Heard || onset)) speechBackAt = s.voicedFrom;
    speechJudgedBack |= j == Judged::Heard;
  }
  std::printf("  spoken on the new server:%s\n", speechBackSeen.c_str());
  if (keyBack < 0) fail("no key sound was heard from the new server");
  if (speechBackAt < 0 || !speechJudgedBack) fail("no spoken word was heard from the new server");
  // The game is heard again once it finds the new server (it looks about once a second); a word
  // is spoken as soon as one is typed, which waits for a word to fall.
  const auto firstTyped = std::find_if(typed.begin(), typed.end(), [&](long long t) { return t >= backMs; });
  if (keyBack >= 0 && speechBackAt >= 0 && firstTyped != typed.end()) {
    std::printf("  heard again after the new server answered: a key sound in %lld ms; a word typed %lld ms after it"
                " was heard %lld ms later\n",
                keyBack - backMs, *firstTyped - backMs, speechBackAt - *firstTyped);
    if (keyBack - backMs > kBackWithinMs) fail("a key sound was heard again only after " + std::to_string(keyBack - backMs) + " ms");
    if (speechBackAt - *firstTyped > kSpokenWithinMs)
      fail("the first word typed for the new server was heard " + std::to_string(speechBackAt - *firstTyped) + " ms later");
  }
  // Nothing asked for while no server answered is played later in a burst: the new server
  // mixes no more plays and words than were made after it answered, and it sounds only where
  // those play.
  const std::size_t playsBack = after(plays, backMs).size();
  const auto typedBack = static_cast<std::size_t>(std::count_if(typed.begin(), typed.end(), [&](long long t) { return t >= backMs; }));
  std::printf("  after it answered: %zu plays made, %zu mixed; %zu words typed, %zu spoken\n", playsBack, heardBack.size(),
              typedBack, speechBack.size());
  if (heardBack.size() > playsBack) fail("the new server was given sounds from before it answered");
  if (speechBack.size() > typedBack) fail("the new server was given words from before it answered");
  std::vector<Interval> expectedBack = heardBack;
  expectedBack.insert(expectedBack.end(), speechBack.begin(), speechBack.end());
  long long strayBackMs = 0;
  for (long long ms = backMs; ms < rec2.EndMs(); ms += kWindowMs)
    if (!explained(ms, expectedBack) && rec2.LoudAt(ms)) strayBackMs += kWindowMs;
  if (strayBackMs > 200) fail(std::to_string(strayBackMs) + " ms of sound on the new server where the game played nothing");

  std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play" && argc == 5) return Play(argv[2], std::atoi(argv[3]), argv[4]);
  if (mode == "check" && argc == 8) return Check(argv[2], std::atoll(argv[3]), argv[4], argv[5], argv[6], argv[7]);
  std::fprintf(stderr,
               "usage: %s play EVENTS ROUND_SECONDS SIGNAL_DIR | check RECORDING.raw RECORDING_EPOCH_MS EVENTS"
               " RECORDING2.raw RESTART REST\n",
               argv[0]);
  return 2;
}
