// The game's sound against a real sound server. `play` runs the game on the live backend and
// plays a scripted stretch through its windows: key sounds on the start screen, a quiet while
// in which the output rests, a key sound and a spoken text each after a rest, (under PipeWire)
// the player away for longer than the output keeps its stream and back, a word list's click,
// a "Letters" round with keys, typed (spoken) words, falling and missed words, then the same
// round with sound switched off in the preferences, and last, with sound on again, a round
// during which the sound server is killed and a new one started, which later stops answering
// for a while. It writes what the game played and what the audio output had the server play.
// `check` compares that with the recordings of the two servers' null sinks and with what the
// script saw on the servers: where, how loud and how many sounds are heard, and which stream
// played them (see sound_live.sh, which starts the servers and the recorders). Its checks judge
// what the game did; a bound on time sits where no busy machine reaches it, and how soon a
// sound is heard is measured by bench/sound_latency.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* voice);
}

namespace {

// --- play ------------------------------------------------------------------------------------

constexpr int kKeyClicks = 24;
constexpr int kRushClicks = 30;

struct Phase {
  std::string name;
  long long startMs = 0;
  long long endMs = 0;
};

// Steps through the script on a timer of its own, as a player would act between events.
class Script {
 public:
  // Quiet for `restMs`, the output has rested. `keepMs`: how long the output keeps its stream
  // for a player who does nothing; with 0 (it keeps none) the player is not sent away.
  Script(int roundSeconds, std::string signalDir, long long restMs, long long keepMs)
      : roundMs_(roundSeconds * 1000LL), restMs_(restMs), keepMs_(keepMs), signalDir_(std::move(signalDir)),
        timer_(nullptr, 40, fw::Timer::ModeMultiple) {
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
  // Whether sound_live.sh has looked at the server (its signal), however long that took; after
  // two minutes the script goes on, and the check fails.
  bool Looked(const std::string& signal) {
    if (Signalled(signal)) return true;
    if (Since() < 120000) return false;
    Begin("no look: " + signal);
    return true;
  }
  // The player's hand on the mouse: a move a second.
  void KeepMoving() {
    if (Now() < nextMoveAt_) return;
    nextMoveAt_ = Now() + 1000;
    fw::test::MovePointer(win::wSplash(), 10 + 5 * (++moves_ % 2), 10);
  }
  void Signal(const std::string& name) const { std::ofstream(signalDir_ + "/" + name).flush(); }
  bool Signalled(const std::string& name) const { return std::filesystem::exists(signalDir_ + "/" + name); }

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
      case 0:  // the start screen is up and its start sound over: on a slow start it is heard late
        if (sndStart().IsPlaying()) startHeardMs_ = Now();
        if (!mGlobals::bSplashIsOpen || Now() < 1800 || Now() - startHeardMs_ < 300) return;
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
        step_ = 16;
        return;
      // Clicks the game handles in one go, as keys held while it was busy: heard as one. A
      // millisecond apart, so that the output takes some of them before the rest come.
      case 16:
        if (Since() < 250 * (count_ + 2) + 1000) return;
        Begin("rush");
        for (int i = 0; i < kRushClicks; ++i) {
          fw::test::Push(i % 2 ? win::wSplash().rdEasy : win::wSplash().rdMedium);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step_ = 20;
        return;
      // Quiet: the output rests (sound_live.sh looks at what the game holds on the server), and
      // what comes after a rest, a key sound and a spoken word, is heard whole. The player is at
      // the game meanwhile, a hand on the mouse: the output keeps what it keeps for the next
      // sound, however long the looks take.
      case 20:
        KeepMoving();
        if (Since() < 1000 + restMs_) return;
        Begin("rest");
        Signal("rest");
        step_ = 21;
        return;
      case 21:
        KeepMoving();
        if (!Looked("rest-checked")) return;
        Begin("key after a rest");
        fw::test::Push(win::wSplash().rdHard);  // the round's difficulty
        step_ = 22;
        return;
      case 22:
        // sound_live.sh looks at which stream plays it.
        if (Since() >= 150 && !Signalled("woken")) Signal("woken");
        KeepMoving();
        if (Since() < restMs_) return;
        Begin("speech after a rest");
        fw::Speak("quiet");
        step_ = keepMs_ > 0 ? 23 : 3;
        return;
      // The player goes away for longer than the output keeps its stream for them (a time the
      // test shortens): it goes (sound_live.sh looks). Back, the player's first move opens one
      // (sound_live.sh waits for it) ahead of the sound it leads to: the word list's click.
      case 23:
        if (Since() < keepMs_ + 2500) return;  // the word, the keep time, and a while
        Begin("away");
        Signal("away");
        step_ = 24;
        return;
      case 24:
        if (!Looked("away-checked")) return;
        Begin("back");
        fw::test::MovePointer(win::wSplash(), 40, 40);
        step_ = 25;
        return;
      case 25:
        if (!Looked("opened")) return;
        Begin("round");
        fw::test::Push(win::wSplash().BevelButton5);
        afterBack_ = true;
        step_ = 4;
        return;
      case 3:  // after a rest, a round of "Letters": spoken words
        KeepMoving();
        if (Since() < restMs_) return;
        Begin("round");
        fw::test::Push(win::wSplash().BevelButton5);
        step_ = 4;
        return;
      case 4:
        // sound_live.sh looks at which stream played the word list's click.
        if (afterBack_ && Since() >= 150 && !Signalled("selected")) Signal("selected");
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
        Signal("silent");  // the server's cache is looked at: no spoken word may stay there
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
        Signal("kill");
        fw::test::Push(win::wSplash().rdHard);  // words come often
        fw::test::Push(win::wSplash().BevelButton5);
        lastType_ = 0;
        wordsTyped_ = 0;
        step_ = 11;
        return;
      case 11:  // the round goes on without a server until a new one answers: keys, and one
                // word (not to be spoken) once another falls too, left for the new server
        TypeOnSchedule(wordsTyped_ == 0 && Falling() >= 2, 350);
        if (Signalled("back")) {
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
        Begin("stall");
        Signal("stall");
        step_ = 13;
        return;
      }
      case 13:  // the server stops answering: keys and words go on, as a player's would
        TypeOnSchedule(true, 350);
        if (Signalled("stall-over")) {
          Begin("after the stall");
          // The next key a little after the server goes on: a null sink renders the time it
          // missed at once, and what starts in that moment is recorded in the past.
          lastType_ = Now() - 350 + 150;
          step_ = 14;
        } else if (Since() > 60000) {
          Begin("the stall never ended");
          step_ = 14;
        }
        return;
      case 14:  // keys alone at first, so the first ones after the stall are heard apart
        TypeOnSchedule(Since() > 1500, 350);
        if (Since() < 5000) return;
        fw::test::ChooseMenuItem("FileEndThisRound");
        step_ = 15;
        return;
      case 15:
        if (Since() < 6500) return;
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
  long long restMs_;
  long long keepMs_;
  long long nextMoveAt_ = 0;
  int moves_ = 0;
  bool afterBack_ = false;
  long long startHeardMs_ = 0;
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

int Play(const std::string& eventsPath, int roundSeconds, const std::string& signalDir, long long restMs,
         long long keepMs) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "sound_live";
  char* argv[] = {name, nullptr};
  fw::test::LiveSoundKeep keep;
  keep.keepMs = static_cast<int>(keepMs);
  fw::test::RecordingLiveRuntime runtime(argc, argv, keep);
  const long long epochAtZero =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
      fw::test::NowMs();
  fw::test::RecordLiveAudio(true);
  App application;
  app::SetUp(application);
  Script script(roundSeconds, signalDir, restMs, keepMs);
  const int status = fw::Run(application, [] { win::wSplash(); });
  // A play asked for just before the quit is answered during the output's close; its log entry
  // comes then, and the server plays it.
  const std::size_t loggedAtQuit = fw::test::LiveAudioHeard().size();
  fw::test::CloseLiveAudio();
  std::printf("the output's log gained %zu entries while it closed\n", fw::test::LiveAudioHeard().size() - loggedAtQuit);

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
        << h.voicedToMs << " " << h.gain << " " << h.peak << " " << h.energy << " " << h.placedAheadMs << " " << h.name
        << "\n";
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
// A sound after a rest, or after the server's stall, is heard within this long of being asked
// for: a play that is lost (on a stream the server lost count of, say) never is, and no busy
// machine delays one this long.
constexpr long long kHeardWithinMs = 300;
// A play placed on the game's own stream goes this far past where the server reads, at most
// (the output's lead, rounded up): one placed behind what was written before would wait for it.
constexpr long long kPlacedAheadMs = 3;
// A play is heard at its volume when its recorded level is within this of its samples times
// its gain: a volume-50 sound at full volume is 6 dB over, one at twice its volume too.
constexpr double kLevelToleranceDb = 1.5;
// Its level is taken over its voiced part and this much on either side (the log and the
// recording line up within a window or two), where no other play stands out this near.
constexpr long long kLevelMarginMs = 50;
constexpr long long kAloneMs = 100;
// What the recording gives back of the level the server was given, in dB: nothing lost or
// added with the null sinks set up here (mono; PipeWire's runs in its 48 kHz graph and is
// recorded at 44.1 kHz). Measured once under each server with a sound file played at full
// volume and with the game's own plays: within 0.1 dB of their samples.
constexpr double kRecordedGainDb = 0.0;
// However much was asked while the server did not answer: at most this many plays start
// within 50 ms, at most this many sound at once, and spoken words start this far apart.
constexpr int kMostStartsIn50Ms = 6;
constexpr int kMostAtOnce = 16;
constexpr long long kSpeechApartMs = 300;
// A null sink renders the time it missed while stopped as soon as it goes on again, and what
// starts in that moment is recorded in the missed time: the recording is judged from this long
// after the server goes on, or from when its size shows it caught up if that is later (on a
// busy machine, some 300 ms); the log from the moment it goes on.
constexpr long long kCatchUpMs = 100;
// The first key after the server answers again that is heard apart from other sounds is
// looked for this long after.
constexpr long long kKeyAfterStallWithinMs = 2500;
// In its first moment back the server's client thread takes in what it missed: a key typed
// then (the game types on through the stall) is judged from the server's answer.
constexpr long long kServerBackMs = 100;
// What the recordings show (what is heard, when, how whole and how loud) is judged where the
// game is built as players get it. The build without optimisation (the sanitizers' stage)
// runs it several times slower: there, beside a busy machine's work, its key sounds came
// 20-30 ms after they were asked for while the output ran and 70-80 ms after a rest, the start
// sound ran into the key clicks, and the recording once lined up a click's period off. That
// build plays the same script against the same servers, so that the sanitizers watch every
// path (restarts, stalls, swaps, exits), and judges what the output's log and the servers
// show; it prints what it heard.
#ifdef NDEBUG
constexpr bool kJudgeHeard = true;
#else
constexpr bool kJudgeHeard = false;
#endif

struct Interval {
  long long from, to;  // ms, on the live clock
  std::string name;
  long long voicedFrom = 0, voicedTo = 0;
  // As played (times its gain): the peak and the energy of its voiced part (full scale 1).
  double gain = 1, peak = 0, energy = 0;
  bool speech = false;
  long long placedAhead = 0;  // ms past where the server read (the log's)
};

double Db(double ratio) { return 10.0 * std::log10(ratio); }

// A recording's samples and which 10 ms windows hold sound, on the live clock once lined up.
// Where its samples stand against the clock is known from the recording's size over time, as
// a recording need not keep step with the clock (PipeWire drops some time when the machine is
// busy or when a stopped server goes on; PulseAudio's monitor gains about a millisecond a
// second here); what is left is lined up by the sounds.
class Recording {
 public:
  // `epoch`: the epoch ms at the live clock's zero. `positions`: lines "EPOCH_MS BYTES", the
  // recording's size as time went on.
  Recording(const std::string& path, long long epoch, const std::string& positions) : epoch_(epoch) {
    std::ifstream rec(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(rec)), std::istreambuf_iterator<char>());
    samples_.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < samples_.size(); ++i)
      samples_[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                              static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    loud_.resize(samples_.size() / kPerWindow);
    for (std::size_t w = 0; w < loud_.size(); ++w) loud_[w] = WindowPeak(w) > kThreshold;
    TrackLag(positions);
  }
  double Seconds() const { return static_cast<double>(loud_.size()) * kWindowMs / 1000.0; }
  // The live-clock ms at which the recording ends.
  long long EndMs() const {
    return static_cast<long long>(loud_.size()) * kWindowMs - offset_ + (lag_.empty() ? 0 : lag_.back()) - epoch_;
  }
  // How far the recording fell behind the clock between two moments (ms of it lost).
  long long LostBetween(long long fromMs, long long toMs) const { return Lag(toMs + epoch_) - Lag(fromMs + epoch_); }

  bool LoudAt(long long ms) const {
    const long long w = Window(ms);
    return w >= 0 && w < static_cast<long long>(loud_.size()) && loud_[static_cast<std::size_t>(w)];
  }
  int LoudIn(long long from, long long to) const {
    int n = 0;
    for (long long ms = from; ms < to; ms += kWindowMs) n += LoudAt(ms);
    return n;
  }
  // The peak of the 10 ms window at `ms` (full scale 1).
  double PeakAt(long long ms) const {
    const long long w = Window(ms);
    if (w < 0 || w >= static_cast<long long>(loud_.size())) return 0;
    return WindowPeak(static_cast<std::size_t>(w)) / 32768.0;
  }
  // The sum of the squared samples from `from` to `to` over the rate (full scale 1).
  double Energy(long long from, long long to) const {
    double sum = 0;
    const long long a = std::max(0LL, Sample(from)), b = std::min(static_cast<long long>(samples_.size()), Sample(to));
    for (long long i = a; i < b; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
    return sum / (32768.0 * 32768.0) / kRate;
  }

  // The recorder's size says when its samples came within a few tens of ms: lines the output's
  // log up with the recording by its short sounds, which leave sharp marks, within `range` ms
  // of `from`.
  long long LineUp(const std::vector<Interval>& heard, long long from = 0, long long range = 500) {
    long long best = from;
    int bestScore = -1;
    for (long long o = from - range; o <= from + range; o += kWindowMs) {
      offset_ = o;
      int score = 0;
      for (const auto& h : heard)
        if (h.to - h.from < 300) score += LoudIn(h.from, h.to) - LoudIn(h.to + 60, h.to + 120);
      if (score > bestScore) bestScore = score, best = o;
    }
    offset_ = best;
    return best;
  }
  void SetOffset(long long offset) { offset_ = offset; }
  bool Tracked() const { return !lag_.empty(); }
  // The first live ms from `ms` on at which the recording's size stood where it then stays
  // (within a block or two): after a stall, when it has caught up with the time it missed.
  long long CaughtUpFrom(long long ms) const {
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      if (seen_[i].first < ms + epoch_) continue;
      long long least = seen_[i].second;
      for (std::size_t k = i; k < seen_.size() && seen_[k].first <= seen_[i].first + kAheadMs; ++k)
        least = std::min(least, seen_[k].second);
      if (seen_[i].second - least <= kCaughtUpMs) return seen_[i].first - epoch_;
    }
    return ms;
  }

 private:
  static constexpr int kPerWindow = kRate * kWindowMs / 1000;
  static constexpr long long kStepMs = 10;
  // Each size seen is a little behind (the recorder writes in blocks, the size is read when it
  // can be): the least lag seen over the next second is where the recording stands. A lag that
  // moves by less than this is the same.
  static constexpr long long kAheadMs = 1000;
  static constexpr long long kSameLagMs = 10;
  static constexpr long long kCaughtUpMs = 30;

  void TrackLag(const std::string& positions) {
    std::ifstream in(positions);
    for (long long at = 0, size = 0; in >> at >> size;)
      if (size > 0) seen_.emplace_back(at, at - size * 10 / 882);  // none before the recorder starts
    if (seen_.empty()) return;
    lagFrom_ = seen_.front().first;
    std::size_t first = 0;
    long long current = 0;
    for (long long t = lagFrom_; t <= seen_.back().first; t += kStepMs) {
      while (first < seen_.size() && seen_[first].first < t) ++first;
      long long least = std::numeric_limits<long long>::max();
      for (std::size_t k = first; k < seen_.size() && seen_[k].first <= t + kAheadMs; ++k) least = std::min(least, seen_[k].second);
      if (least == std::numeric_limits<long long>::max()) least = current;
      if (lag_.empty() || std::abs(least - current) > kSameLagMs) current = least;
      lag_.push_back(current);
    }
  }
  long long Lag(long long epochMs) const {
    if (lag_.empty()) return 0;
    const long long i = std::clamp<long long>((epochMs - lagFrom_) / kStepMs, 0, static_cast<long long>(lag_.size()) - 1);
    return lag_[static_cast<std::size_t>(i)];
  }
  // Where the sound heard at live `ms` is in the recording, in ms from its start.
  long long At(long long ms) const { return ms + epoch_ - Lag(ms + epoch_) + offset_; }
  long long Window(long long ms) const {
    const long long at = At(ms);
    return at < 0 ? -1 : at / kWindowMs;
  }
  long long Sample(long long ms) const { return At(ms) * kRate / 1000; }
  int WindowPeak(std::size_t w) const {
    int peak = 0;
    for (int i = 0; i < kPerWindow; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples_[w * kPerWindow + i])));
    return peak;
  }

  std::vector<std::int16_t> samples_;
  std::vector<bool> loud_;
  long long epoch_;
  long long lagFrom_ = 0;
  std::vector<long long> lag_;  // every kStepMs from lagFrom_
  std::vector<std::pair<long long, long long>> seen_;  // epoch ms, lag ms: each size seen
  long long offset_ = 0;
};

long long Median(std::vector<long long> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The synthesiser's own level of a text, as the game's speech has it said: the energy (full
// scale 1) of flite's samples from the first to the last that stands out from silence, as the
// log takes a play's.
class Synthesiser {
 public:
  Synthesiser() {
    flite_init();
    voice_ = register_cmu_us_kal16(nullptr);
  }
  ~Synthesiser() {
    if (voice_) unregister_cmu_us_kal16(voice_);
  }
  Synthesiser(const Synthesiser&) = delete;
  Synthesiser& operator=(const Synthesiser&) = delete;
  double Energy(const std::string& text) {
    const auto known = energy_.find(text);
    if (known != energy_.end()) return known->second;
    double sum = 0;
    if (cst_wave* wave = voice_ ? flite_text_to_wave(text.c_str(), voice_) : nullptr) {
      const auto at = [&](int i) { return wave->samples[i] / 32768.0; };
      int first = 0, last = wave->num_samples - 1;
      while (first <= last && std::abs(at(first)) <= 0.05) ++first;
      while (last >= first && std::abs(at(last)) <= 0.05) --last;
      for (int i = first; i <= last; ++i) sum += at(i) * at(i);
      if (wave->sample_rate > 0) sum /= wave->sample_rate;
      delete_wave(wave);
    }
    return energy_[text] = sum;
  }

 private:
  cst_voice* voice_ = nullptr;
  std::map<std::string, double> energy_;
};

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A stretch of the live clock and the recording that holds it (the first server's, the new
// one's until and after its stall).
struct Section {
  const Recording* rec;
  long long fromMs, toMs;
  // Whether it holds a play from its start to `margin` ms past either end of its voiced part.
  bool Holds(const Interval& e, long long margin) const {
    return e.from >= fromMs && e.voicedFrom - margin >= fromMs && e.voicedTo + margin <= toMs;
  }
};

int Check(const std::string& dir, const std::string& kind) {
  long long epoch = 0;
  std::vector<Phase> phases;
  std::vector<Interval> plays, heard, speech;
  std::vector<std::string> spoken;
  std::vector<long long> typed;
  std::map<std::string, std::set<int>> volumes;  // asked for, by sound
  std::ifstream events(dir + "/events.txt");
  for (std::string line; std::getline(events, line);) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    long long a = 0, b = 0;
    std::string rest;
    if (what == "epoch") {
      in >> epoch;
    } else if (what == "phase") {
      in >> a >> b >> std::ws;
      std::getline(in, rest);
      phases.push_back({rest, a, b});
    } else if (what == "play") {
      int volume = 0;
      in >> a >> b >> volume >> rest;
      plays.push_back({a, a + b, rest});
      volumes[rest].insert(volume);
    } else if (what == "speak") {
      std::getline(in >> std::ws, rest);
      spoken.push_back(rest);
    } else if (what == "typed") {
      in >> a;
      typed.push_back(a);
    } else if (what == "heard" || what == "heardspeech") {
      Interval i{0, 0, "", 0, 0, 1, 0, 0, what == "heardspeech"};
      in >> i.from >> i.to >> i.voicedFrom >> i.voicedTo >> i.gain >> i.peak >> i.energy >> i.placedAhead >> std::ws;
      std::getline(in, i.name);
      (i.speech ? speech : heard).push_back(i);
    }
  }
  // What the script saw of the servers (sound_live.sh): times (epoch ms), and counts.
  std::map<std::string, long long> seen;
  std::ifstream seenFile(dir + "/server.txt");
  for (std::string what; seenFile >> what;) seenFile >> seen[what];

  int failures = 0;
  // What each check judged, a line each, for the worst of many runs to be read off.
  const auto measure = [&kind](const std::string& key, double value) {
    std::printf("measure %s %s %g\n", kind.c_str(), key.c_str(), value);
  };
  const auto fail = [&](const std::string& what) {
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
  };
  // What the recording shows: judged where the game is built as players get it.
  const auto failHeard = [&](const std::string& what) {
    if (kJudgeHeard) fail(what);
    else std::printf("  not judged in this build: %s\n", what.c_str());
  };
  const auto phase = [&](const std::string& name) {
    for (const auto& p : phases)
      if (p.name == name) return p;
    return Phase{};
  };
  const Phase clicks = phase("key clicks"), round = phase("round"), silent = phase("silent"),
              back = phase("server back"), afterStall = phase("after the stall");
  if (clicks.endMs == 0 || round.endMs == 0 || silent.endMs == 0 || back.endMs == 0 || afterStall.endMs == 0)
    fail("the script did not run to its end");
  for (const auto& p : phases)
    if (p.name.rfind("no look: ", 0) == 0) fail("sound_live.sh did not look at the server (" + p.name + ")");
  for (const char* key : {"kill", "back"})
    if (!seen.count(key)) {
      fail("the sound server was not restarted");
      return 1;
    }
  // The server's end and return, and its stall, on the live clock.
  const long long killMs = seen["kill"] - epoch;
  const long long backMs = seen["back"] - epoch;
  const bool stalled = seen.count("stop") && seen.count("cont");
  if (!stalled) fail("the sound server was not stalled");
  const long long stopMs = stalled ? seen["stop"] - epoch : std::numeric_limits<long long>::max() / 2;
  const long long contMs = stalled ? seen["cont"] - epoch : stopMs;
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
  const auto between = [&](const std::vector<Interval>& all, long long from, long long to) {
    return before(after(all, from), to);
  };

  // --- the first server, until it is killed ---
  Recording rec(dir + "/recording.raw", epoch, dir + "/recording.positions");
  if (!rec.Tracked()) fail("the first recording's size was not followed (recording.positions)");
  const long long offset = rec.LineUp(before(heard, killMs));
  std::printf("%s; recording: %.1f s; output log lined up %+lld ms from the time stamps\n", kind.c_str(), rec.Seconds(),
              offset);

  // Every sound is placed where the server reads (the output's lead past it), never behind
  // what was placed before: a play that waited behind others would come late. (Spoken words
  // follow each other; a server that starts plays itself places them where it reads.)
  {
    long long mostAhead = 0;
    std::string which;
    for (const auto& h : heard)
      if (h.placedAhead > mostAhead) mostAhead = h.placedAhead, which = h.name + " at " + std::to_string(h.from) + " ms";
    measure("placed.most-ahead", static_cast<double>(mostAhead));
    if (mostAhead > kPlacedAheadMs)
      fail("a sound (" + which + ") was placed " + std::to_string(mostAhead) + " ms past where the server read");
  }

  // Every play the game made with sound on is mixed and heard, near when it was made.
  std::map<std::string, int> made, unheard;
  long long latestOnset = 0;
  for (const auto& p : before(plays, killMs - 400)) {
    ++made[p.name];
    if (rec.LoudIn(p.from - kSlackMs, p.to + 400) == 0) {
      ++unheard[p.name];
      continue;
    }
    for (long long ms = p.from - kSlackMs; ms < p.to + 400; ms += kWindowMs)
      if (rec.LoudAt(ms)) {
        latestOnset = std::max(latestOnset, ms - p.from);
        break;
      }
  }
  measure("plays.latest-onset", static_cast<double>(latestOnset));
  for (const auto& [name, n] : made) {
    std::printf("  %-16s played %3d, not heard %d\n", name.c_str(), n, unheard[name]);
    if (unheard[name] > 0) failHeard(name + " was not heard every time it was played");
  }
  for (const char* name : {"sndType", "sndWordFall"})
    if (made[name] <= 20) fail(std::string(name) + " was played only " + std::to_string(made[name]) + " times");
  // The start screen's clicks are alone: each one is its own short burst.
  int clickBursts = 0;
  for (const auto& h : heard)
    if (h.name == "sndType" && h.from >= clicks.startMs && h.to <= clicks.endMs && rec.LoudIn(h.from - kSlackMs, h.to + kSlackMs) > 0)
      ++clickBursts;
  measure("clicks.heard", clickBursts);
  if (clickBursts < kKeyClicks) failHeard("only " + std::to_string(clickBursts) + " of the start screen's key clicks were heard");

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
  // Under PipeWire it keeps one stream, corked, and the next sound uncorks that one: a stream
  // opened for a sound makes it wait for the session manager to link it.
  const long long restStreams = kind == "pipewire" ? 1 : 0;
  if (!seen.count("rest.streams")) {
    fail("the game's streams on the server were not looked at while it was quiet");
  } else if (seen["rest.streams"] != restStreams || seen["rest.corked"] != restStreams) {
    fail("while quiet, the game kept " + std::to_string(seen["rest.streams"]) + " stream(s) on the server, " +
         std::to_string(seen["rest.corked"]) + " corked");
  } else if (kind == "pipewire" && (seen["woken.kept"] != 1 || seen["woken.running"] < 1)) {
    fail(seen["woken.kept"] != 1 ? "the first sound after a rest did not find the stream kept at rest"
                                 : "the first sound after a rest did not uncork the stream kept at rest");
  }
  // Under PipeWire the stream goes once the player has been away for longer than it is kept
  // (the servers hold megabytes for each), and the player's first move back opens one again
  // before the sound it leads to, which then plays on it.
  if (kind == "pipewire") {
    if (!seen.count("away.streams") || !seen.count("back.kept")) {
      fail("the game's streams were not looked at with the player away and back");
    } else if (seen["away.streams"] != 0) {
      fail("with the player away past the keep time, the game kept " + std::to_string(seen["away.streams"]) +
           " stream(s) on the server");
    } else if (seen["opened.ahead"] != 1) {
      fail("the player's move back did not open a stream ahead of the sound it leads to");
    } else if (seen["back.kept"] != 1 || seen["back.running"] < 1) {
      fail(seen["back.kept"] != 1 ? "the sound after the player came back did not find the stream opened ahead"
                                  : "the sound after the player came back did not uncork the stream opened ahead");
    }
  }
  if (kind == "pipewire") {
    // PipeWire's sound server mixes the game's own stream: it keeps nothing in its cache.
    for (const char* when : {"rest", "end"})
      if (seen[std::string(when) + ".samples"] != 0)
        fail("the game left " + std::to_string(seen[std::string(when) + ".samples"]) + " sample(s) in PipeWire's cache (" +
             when + ")");
  } else if (seen["rest.samples"] < 2) {
    // The sounds played so far wait in the server's sample cache (the key sound is taken out of
    // it, and must be sent again).
    fail("the game's sounds were not in the server's sample cache");
  }
  // A spoken word is played once: the server must not keep its samples.
  for (const char* when : {"rest", "silent", "end"}) {
    const std::string key = std::string(when) + ".speech";
    if (!seen.count(key)) fail("the server's sample cache was not looked at (" + std::string(when) + ")");
    else if (seen[key] > 0) fail("the server still held " + std::to_string(seen[key]) + " spoken word(s) in its cache (" + when + ")");
  }
  // Clicks handled in one go are heard as one: a few plays started at most, and no louder
  // than one click (the start screen's clicks, heard alone).
  {
    const Phase rush = phase("rush");
    std::vector<long long> starts;
    for (const auto& h : heard)
      if (h.name == "sndType" && h.from >= rush.startMs && h.from < rush.startMs + 1000) starts.push_back(h.from);
    std::size_t most = 0;
    for (std::size_t i = 0; i < starts.size(); ++i)
      most = std::max<std::size_t>(most, std::count_if(starts.begin() + static_cast<long>(i), starts.end(),
                                                       [&](long long t) { return t - starts[i] < 50; }));
    const auto peakIn = [&](long long from, long long to) {
      double peak = 0;
      for (long long ms = from; ms < to; ms += kWindowMs) peak = std::max(peak, rec.PeakAt(ms));
      return peak;
    };
    std::vector<double> single;
    for (const auto& h : heard)
      if (h.name == "sndType" && h.from >= clicks.startMs && h.to <= clicks.endMs)
        single.push_back(peakIn(h.from - kSlackMs, h.to + kSlackMs));
    const double one = MedianOf(single), rushed = peakIn(rush.startMs - kSlackMs, rush.startMs + 500);
    const double overDb = one > 0 && rushed > 0 ? 2 * Db(rushed / one) : 99;
    measure("rush.most-in-50ms", static_cast<double>(most));
    measure("rush.over-one-click-db", overDb);
    std::printf("  %d clicks handled in one go: %zu plays mixed, at most %zu within 50 ms; recorded peak %+.1f dB"
                " against one click's\n",
                kRushClicks, starts.size(), most, overDb);
    if (starts.empty()) fail("the clicks handled in one go were not mixed");
    if (most > 3) fail(std::to_string(most) + " plays of the clicks handled in one go started within 50 ms");
    if (overDb > kLevelToleranceDb) failHeard("the clicks handled in one go were heard louder than one click");
  }

  // When a play is first heard after it was asked for (a window early, as windows fall), or
  // kNotHeard.
  constexpr long long kNotHeard = -1000;
  const auto onsetIn = [&](const Recording& r, const Interval& p) -> long long {
    for (long long ms = p.from - 2 * kWindowMs; ms < p.from + 500; ms += kWindowMs)
      if (r.LoudAt(ms)) return ms - p.from;
    return kNotHeard;
  };
  const auto onset = [&](const Interval& p) { return onsetIn(rec, p); };
  const auto firstPlay = [&](const Phase& in, const std::string& name) -> const Interval* {
    for (const auto& p : plays)
      if (p.name == name && p.from >= in.startMs && (in.endMs == 0 || p.from < in.endMs)) return &p;
    return nullptr;
  };
  const auto voicedMs = [&](const Interval& p) -> long long {
    for (const auto& h : heard)
      if (h.name == p.name && h.from >= p.from - kSlackMs) return h.voicedTo - h.voicedFrom;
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
  measure("running.onset", static_cast<double>(runningOnset));
  if (!kJudgeHeard) std::printf("  (what the recordings show is printed, not judged: a build without optimisation)\n");
  // The first sound after a rest, and the word list's click after the player came back (under
  // PipeWire; under PulseAudio after a rest too), are judged by what the game did: the stream
  // that played it (above), where it placed the play against where the server read (its log),
  // and whether it was heard, whole, within a bound no busy machine reaches. How soon it is
  // heard, bench/sound_latency measures.
  for (const auto& [phaseName, name] : {std::pair<std::string, std::string>{"key after a rest", "sndType"},
                                        {"round", "sndSelect"}}) {
    const Interval* p = firstPlay(phase(phaseName), name);
    if (!p) {
      fail(name + " was not played after a rest");
      continue;
    }
    // The log may put a play's start a few ms before the ask's time stamp (taken after the ask),
    // as the recording may (kSlackMs); nothing else of its name plays that near after a rest.
    const auto logged = std::find_if(heard.begin(), heard.end(),
                                     [&](const Interval& h) { return h.name == p->name && h.from >= p->from - kSlackMs; });
    if (logged == heard.end()) {
      fail(name + " after a rest was not given to the server");
    } else {
      std::printf("  %s after a rest: placed %lld ms past where the server read\n", name.c_str(), logged->placedAhead);
      if (logged->placedAhead > kPlacedAheadMs)
        fail(name + " after a rest was placed " + std::to_string(logged->placedAhead) + " ms past where the server read");
    }
    const long long d = onset(*p);
    const long long voiced = voicedMs(*p);
    const int loud = d == kNotHeard ? 0 : rec.LoudIn(p->from + d, p->from + d + voiced);
    if (d != kNotHeard) {
      std::printf("  %s after a rest: heard %lld ms after it was asked for, loud %d ms of its %lld ms\n", name.c_str(), d,
                  loud * kWindowMs, voiced);
      measure("rest." + name + ".onset", static_cast<double>(d));
      measure("rest." + name + ".over-running", static_cast<double>(d - runningOnset));
    }
    if (d == kNotHeard || d > kHeardWithinMs)
      failHeard(name + " after a rest was not heard within " + std::to_string(kHeardWithinMs) + " ms");
    // Whole: as long as the same sound while running, or most of a sound heard only here.
    const long long wholeMs = name == "sndType" ? Median(runningLoud) * kWindowMs - kWindowMs : voiced * 7 / 10;
    if (loud * kWindowMs < wholeMs) failHeard(name + " after a rest was not heard whole");
  }
  {
    const auto s = std::find_if(speech.begin(), speech.end(), [&](const Interval& i) { return i.name == "quiet"; });
    int loudMs = 0, freeMs = 0;
    if (s == speech.end()) fail("the text spoken after a rest was not mixed");
    else if (judge(rec, *s, &loudMs, &freeMs) != Judged::Heard || !rec.LoudIn(s->voicedFrom - kSlackMs, s->voicedFrom + 60))
      failHeard("the text spoken after a rest was not heard from its start (" + std::to_string(loudMs) + " ms of sound in " +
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
      failHeard("\"" + speechBefore[i].name + "\" was not heard (" + std::to_string(loudMs) + " ms of sound in " +
           std::to_string(freeMs) + " ms without other sounds)");
  }
  std::printf("  spoken texts judged alone: %zu (the others overlapped other sounds); dropped: %zu\n", judged, dropped);
  measure("speech.judged-alone", static_cast<double>(judged));
  measure("speech.dropped", static_cast<double>(dropped));
  if (dropped > kMayDrop) fail(std::to_string(dropped) + " spoken texts were never mixed");
  if (judged < 8) failHeard("too few spoken texts were heard apart from other sounds to judge them");
  // The log's times jitter by a few ms with the output's buffer; more than that is an overlap.
  long long mostOverlap = -1000;
  for (std::size_t i = 1; i < speech.size(); ++i) mostOverlap = std::max(mostOverlap, speech[i - 1].to - speech[i].from);
  measure("speech.most-overlap", static_cast<double>(mostOverlap));
  for (std::size_t i = 1; i < speech.size(); ++i)
    if (speech[i].from < speech[i - 1].to - 30) fail("\"" + speech[i].name + "\" began before the text before it ended");

  // Sound where nothing plays: none. With sound off: none at all.
  std::vector<Interval> expected = heard;
  expected.insert(expected.end(), speech.begin(), speech.end());
  const auto explained = [&](long long ms, const std::vector<Interval>& by) {
    return std::any_of(by.begin(), by.end(), [&](const Interval& e) { return ms >= e.from - kSlackMs && ms < e.to + kSlackMs; });
  };
  // Sound in a recording from `from` to `to` that none of `by` explains: how long, and where
  // (a second apart at most).
  const auto stray = [&](const Recording& r, long long from, long long to, const std::vector<Interval>& by) {
    long long ms = 0, last = -10000;
    std::string where;
    for (long long at = from; at < to; at += kWindowMs) {
      if (explained(at, by) || !r.LoudAt(at)) continue;
      ms += kWindowMs;
      if (at - last > 1000 && std::count(where.begin(), where.end(), ',') < 5) {
        char place[32];
        std::snprintf(place, sizeof place, "%s%.2f s", where.empty() ? " (at " : ", ", at / 1000.0);
        where += place;
      }
      last = at;
    }
    return std::pair<long long, std::string>{ms, where.empty() ? where : where + ")"};
  };
  const auto [strayMs, strayAt] = stray(rec, 0, silent.startMs, expected);
  measure("stray.first-server", static_cast<double>(strayMs));
  if (strayMs > 200) failHeard(std::to_string(strayMs) + " ms of sound where the game played nothing" + strayAt);
  const int silentLoud = rec.LoudIn(silent.startMs + 300, silent.endMs);
  std::printf("  with sound off: %d ms of sound in %.1f s\n", silentLoud * kWindowMs, (silent.endMs - silent.startMs) / 1000.0);
  if (silentLoud > 0) failHeard("sound was heard with sound switched off");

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
  measure("round.sound-of-playing", playing > 0 ? static_cast<double>(withSound) / static_cast<double>(playing) : 0);
  if (withSound * 2 < playing) failHeard("less than half of the time with something playing had sound");

  // --- the new server on the same socket, until it stalls ---
  Recording rec2(dir + "/recording2.raw", epoch, dir + "/recording2.positions");
  if (!rec2.Tracked()) fail("the second recording's size was not followed (recording2.positions)");
  const std::vector<Interval> heardBack = between(heard, backMs, stopMs), speechBack = between(speech, backMs, stopMs);
  const long long offset2 = rec2.LineUp(heardBack);
  const long long end2 = std::min(rec2.EndMs(), stopMs);
  std::printf("server killed at %.1f s, a new one answered %.1f s later; its recording: %.1f s, lined up %+lld ms\n",
              killMs / 1000.0, (backMs - killMs) / 1000.0, rec2.Seconds(), offset2);
  // Key sounds and speech are heard again, soon.
  long long keyBack = -1, speechBackAt = -1;
  for (const auto& p : after(plays, backMs))
    if (p.name == "sndType" && p.to + 400 < end2 && rec2.LoudIn(p.from - kSlackMs, p.to + 400) > 0) {
      keyBack = p.from;
      break;
    }
  // A word that overlapped other sounds still counts as back when its onset is in the
  // recording; one judged alone must be heard, and one at least must be judged alone.
  std::string speechBackSeen;
  bool speechJudgedBack = false;
  for (const auto& s : speechBack) {
    if (s.voicedTo + kSlackMs >= end2) break;
    int loudMs = 0, freeMs = 0;
    const Judged j = judge(rec2, s, &loudMs, &freeMs);
    const bool onset = rec2.LoudIn(s.voicedFrom - kSlackMs, s.voicedFrom + 60) > 0;
    speechBackSeen += " \"" + s.name + "\" at " + std::to_string(s.voicedFrom - backMs) + " ms " +
                      (j == Judged::Heard ? "heard" : j == Judged::NotHeard ? "NOT HEARD" : onset ? "overlapped" : "overlapped, no onset") + ",";
    if (j == Judged::NotHeard) failHeard("\"" + s.name + "\" was not heard from the new server");
    if (speechBackAt < 0 && (j == Judged::Heard || onset)) speechBackAt = s.voicedFrom;
    speechJudgedBack |= j == Judged::Heard;
  }
  std::printf("  spoken on the new server:%s\n", speechBackSeen.c_str());
  if (keyBack < 0) failHeard("no key sound was heard from the new server");
  if (speechBackAt < 0 || !speechJudgedBack) failHeard("no spoken word was heard from the new server");
  // The game is heard again once it finds the new server (it looks about once a second); a word
  // is spoken as soon as one is typed once it has (one typed before is not spoken at all).
  const auto firstPlayBack = std::find_if(plays.begin(), plays.end(), [&](const Interval& p) { return p.from >= backMs; });
  const long long outputBackMs = firstPlayBack == plays.end() ? backMs : firstPlayBack->from;
  const auto firstTyped = std::find_if(typed.begin(), typed.end(), [&](long long t) { return t >= outputBackMs; });
  if (keyBack >= 0 && speechBackAt >= 0 && firstTyped != typed.end()) {
    std::printf("  heard again after the new server answered: a key sound in %lld ms; a word typed %lld ms after it"
                " was heard %lld ms later\n",
                keyBack - backMs, *firstTyped - backMs, speechBackAt - *firstTyped);
    measure("back.key-heard-after-answer", static_cast<double>(keyBack - backMs));
    measure("back.word-heard-after-typed", static_cast<double>(speechBackAt - *firstTyped));
    if (keyBack - backMs > kBackWithinMs) failHeard("a key sound was heard again only after " + std::to_string(keyBack - backMs) + " ms");
    if (speechBackAt - *firstTyped > kSpokenWithinMs)
      failHeard("the first word typed for the new server was heard " + std::to_string(speechBackAt - *firstTyped) + " ms later");
  }
  // Nothing asked for while no server answered is played later in a burst: the new server
  // mixes no more plays and words than were made after it answered, and it sounds only where
  // those play.
  const std::size_t playsBack = between(plays, backMs, stopMs).size();
  const auto typedBack =
      static_cast<std::size_t>(std::count_if(typed.begin(), typed.end(), [&](long long t) { return t >= backMs && t < stopMs; }));
  std::printf("  after it answered: %zu plays made, %zu mixed; %zu words typed, %zu spoken\n", playsBack, heardBack.size(),
              typedBack, speechBack.size());
  if (heardBack.size() > playsBack) fail("the new server was given sounds from before it answered");
  if (speechBack.size() > typedBack) fail("the new server was given words from before it answered");
  // (What began before the stall and sounds on into it explains sound too.)
  std::vector<Interval> expectedBack = after(heard, backMs), speechSinceBack = after(speech, backMs);
  expectedBack.insert(expectedBack.end(), speechSinceBack.begin(), speechSinceBack.end());
  const auto [strayBackMs, strayBackAt] = stray(rec2, backMs, end2, expectedBack);
  measure("stray.new-server", static_cast<double>(strayBackMs));
  if (strayBackMs > 200)
    failHeard(std::to_string(strayBackMs) + " ms of sound on the new server where the game played nothing" + strayBackAt);

  // --- the new server's stall ---
  const long long caughtUpMs = rec2.CaughtUpFrom(contMs);
  // Under PipeWire the server's client thread stands still for a while after it goes on
  // (sound_live.sh): it answers again only then.
  const long long answeredMs = seen.count("answers") ? seen["answers"] - epoch : contMs;
  const long long judgedFromMs = std::max({contMs + kCatchUpMs, caughtUpMs, answeredMs});
  std::vector<Interval> heardAfter = after(heard, contMs), speechAfter = after(speech, contMs);
  {
    Recording probe = rec2;
    const long long check = probe.LineUp(after(heard, judgedFromMs), offset2, 200);
    std::printf("server stopped for %.1f s at %.1f s; its recording caught up by %lld ms after and lost %lld ms of it"
                " (its sounds after line up %+lld ms from there)\n",
                (contMs - stopMs) / 1000.0, stopMs / 1000.0, caughtUpMs - contMs,
                rec2.LostBetween(stopMs - 200, contMs + 1000), check - offset2);
    if (seen["frozen"] != 0)
      std::printf("  its client thread then stood still for %lld ms more, and it dropped %lld of its own messages"
                  " (\"queue full\")\n",
                  answeredMs - contMs, seen["queue.full"]);
  }
  if (kind == "pipewire" && seen["frozen"] == 0) fail("pipewire-pulse's client thread was not frozen after the stall");
  if (!seen.count("stall.dead") || !seen.count("end.dead") || !seen.count("crash"))
    fail("the server's processes were not looked at after the stall");
  else if (seen["stall.dead"] + seen["end.dead"] > 0)
    fail(std::to_string(seen["stall.dead"]) + " server process(es) died in the stall, " +
         std::to_string(seen["end.dead"]) + " were gone at the end");
  else if (seen["crash"] != 0)
    fail("a server's log tells of a crash");
  // What the game asked for while the server did not answer is not played in a burst once it
  // answers: at most a few plays start together (from the log), and the recording holds no
  // sound the log does not explain.
  std::vector<Interval> all = heard;
  all.insert(all.end(), speech.begin(), speech.end());
  std::sort(all.begin(), all.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
  std::size_t mostIn50 = 0;
  long long mostIn50At = 0;
  for (std::size_t i = 0, j = 0; j < all.size(); ++j) {
    while (all[j].from - all[i].from >= 50) ++i;
    if (j - i + 1 > mostIn50) mostIn50 = j - i + 1, mostIn50At = all[i].from;
  }
  std::size_t mostAtOnce = 0;
  for (const auto& a : all)
    mostAtOnce = std::max<std::size_t>(
        mostAtOnce, std::count_if(all.begin(), all.end(), [&](const Interval& b) { return b.from <= a.from && a.from < b.to; }));
  long long closestWords = -1;
  for (std::size_t i = 1; i < speech.size(); ++i)
    if (closestWords < 0 || speech[i].from - speech[i - 1].from < closestWords) closestWords = speech[i].from - speech[i - 1].from;
  std::printf("  most plays started within 50 ms: %zu (at %.1f s); most sounding at once: %zu; closest two spoken words'"
              " starts: %lld ms apart\n",
              mostIn50, mostIn50At / 1000.0, mostAtOnce, closestWords);
  measure("stall.most-in-50ms", static_cast<double>(mostIn50));
  measure("stall.most-at-once", static_cast<double>(mostAtOnce));
  measure("stall.closest-words", static_cast<double>(closestWords));
  if (mostIn50 > static_cast<std::size_t>(kMostStartsIn50Ms))
    fail(std::to_string(mostIn50) + " plays started within 50 ms at " + std::to_string(mostIn50At) + " ms");
  if (mostAtOnce > static_cast<std::size_t>(kMostAtOnce)) fail(std::to_string(mostAtOnce) + " plays sounded at once");
  if (closestWords >= 0 && closestWords < kSpeechApartMs)
    fail("two spoken words started " + std::to_string(closestWords) + " ms apart");
  std::vector<Interval> expectedAfter = heardAfter;
  expectedAfter.insert(expectedAfter.end(), speechAfter.begin(), speechAfter.end());
  const auto [strayAfterMs, strayAfterAt] = stray(rec2, judgedFromMs, rec2.EndMs(), expectedAfter);
  std::printf("  after the stall: %zu plays and %zu spoken words mixed; %lld ms of sound the log does not explain%s\n",
              heardAfter.size(), speechAfter.size(), strayAfterMs, strayAfterAt.c_str());
  measure("stray.after-stall", static_cast<double>(strayAfterMs));
  if (strayAfterMs > 200) failHeard(std::to_string(strayAfterMs) + " ms of sound after the stall where the game played nothing");
  // A word still sounding when the game quits is cut with it.
  for (const auto& s : speechAfter) {
    int loudMs = 0, freeMs = 0;
    if (s.from >= judgedFromMs && s.voicedTo + kSlackMs < std::min(rec2.EndMs(), afterStall.endMs) &&
        judge(rec2, s, &loudMs, &freeMs) == Judged::NotHeard)
      failHeard("\"" + s.name + "\" was not heard after the stall");
  }
  // Heard again: a key typed as the server answers again is heard within kHeardWithinMs of its
  // answer, and the first key typed after its first moment back (the game types one some
  // 150 ms after) within kHeardWithinMs of being asked for. Over other sounds or not: a stream
  // the server lost track of is silent throughout (what is written to it is never heard),
  // and no busy machine delays a key this long.
  const long long keysFromMs = std::max(judgedFromMs, answeredMs + kServerBackMs);
  long long firstMomentMs = -1;
  for (const auto& p : after(plays, judgedFromMs)) {
    if (p.from >= keysFromMs) break;
    if (p.name != "sndType") continue;
    long long loudAt = kNotHeard;
    for (long long ms = p.from - 2 * kWindowMs; ms < p.from + 500 && loudAt == kNotHeard; ms += kWindowMs)
      if (rec2.LoudAt(ms)) loudAt = ms;
    std::printf("  a key typed %lld ms after the server answered again: sound %s\n", p.from - answeredMs,
                loudAt == kNotHeard ? "NOT heard"
                                    : ("from " + std::to_string(loudAt - answeredMs) + " ms after its answer").c_str());
    if (loudAt != kNotHeard) firstMomentMs = std::max(firstMomentMs, loudAt - answeredMs);
    if (loudAt == kNotHeard || loudAt - answeredMs > kHeardWithinMs)
      failHeard("a key typed as the server answered again was not heard within " + std::to_string(kHeardWithinMs) +
                " ms of its answer");
  }
  if (firstMomentMs >= 0) measure("stall.first-moment-key-after-answer", static_cast<double>(firstMomentMs));
  {
    const auto first = std::find_if(plays.begin(), plays.end(),
                                    [&](const Interval& p) { return p.name == "sndType" && p.from >= keysFromMs; });
    if (first == plays.end()) {
      fail("no key was typed after the stall");
    } else {
      long long loudAt = kNotHeard;
      for (long long ms = first->from - 2 * kWindowMs; ms < first->from + 500 && loudAt == kNotHeard; ms += kWindowMs)
        if (rec2.LoudAt(ms)) loudAt = ms - first->from;
      std::printf("  the first key after the stall, typed %lld ms after the server answered again: sound %s\n",
                  first->from - answeredMs,
                  loudAt == kNotHeard ? "NOT heard" : ("from " + std::to_string(loudAt) + " ms after it").c_str());
      if (loudAt != kNotHeard) measure("stall.first-key-onset", static_cast<double>(loudAt));
      if (loudAt == kNotHeard || loudAt > kHeardWithinMs)
        failHeard("the first key after the stall was not heard within " + std::to_string(kHeardWithinMs) + " ms");
    }
  }
  // Where a key is heard apart from other sounds, nothing from before is played ahead of it: it
  // is heard within kHeardWithinMs, whole.
  {
    int over = 0;
    long long keyAt = -1, keyOnset = kNotHeard;
    for (const auto& p : after(plays, keysFromMs)) {
      if (p.name != "sndType") continue;
      if (p.from > answeredMs + kKeyAfterStallWithinMs) break;
      if (rec2.LoudIn(p.from - 4 * kWindowMs, p.from - kWindowMs) > 0) {
        ++over;
        continue;
      }
      keyAt = p.from, keyOnset = onsetIn(rec2, p);
      break;
    }
    if (keyAt < 0) {
      std::printf("  no key after the stall was heard apart from other sounds within %lld ms (%d over them)\n",
                  kKeyAfterStallWithinMs, over);
    } else {
      std::printf("  first key after the stall heard apart (typed %lld ms after the server answered; %d before it over"
                  " other sounds): heard %lld ms after it was asked for (while running: %lld ms)\n",
                  keyAt - answeredMs, over, keyOnset, runningOnset);
      if (keyOnset != kNotHeard) measure("stall.apart-key-over-running", static_cast<double>(keyOnset - runningOnset));
      if (keyOnset == kNotHeard || keyOnset > kHeardWithinMs)
        failHeard("the first key after the stall heard apart was not heard within " + std::to_string(kHeardWithinMs) + " ms");
    }
  }

  // --- levels ---
  // The server is given each sound at its volume (gain volume/100), and speech at the
  // synthesiser's level (gain 1).
  std::set<std::string> wrongGain;
  for (const auto& e : all) {
    const auto asked = volumes.find(e.name);
    const bool right = e.speech ? e.gain == 1
                                : asked != volumes.end() && std::any_of(asked->second.begin(), asked->second.end(), [&](int v) {
                                    return std::abs(e.gain - v / 100.0) < 1e-3;
                                  });
    if (!right && wrongGain.insert(e.speech ? "spoken words" : e.name).second)
      fail((e.speech ? "spoken words" : e.name) + " were given to the server at gain " + std::to_string(e.gain));
  }
  // Each play heard alone is as loud as its samples times its gain, a spoken word as loud as
  // the synthesiser says it: the recorded energy of its voiced part against the log's, or
  // flite's. And nowhere is the recording louder than the plays the log has sounding there add
  // up to (a burst of unlogged plays on top).
  Synthesiser synthesiser;
  // The first recording starts before the game.
  const std::vector<Section> sections = {{&rec, -10000, killMs}, {&rec2, backMs, end2}, {&rec2, judgedFromMs, rec2.EndMs()}};
  struct Level {
    std::vector<double> expectedDb, offDb;
    std::vector<long long> atMs;
    double gain = 1;
  };
  std::map<std::string, Level> levels;
  for (const auto& e : all) {
    if (e.energy <= 0 || e.voicedTo <= e.voicedFrom) continue;
    const auto section =
        std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.Holds(e, kLevelMarginMs); });
    if (section == sections.end()) continue;
    const bool alone = std::none_of(all.begin(), all.end(), [&](const Interval& o) {
      return &o != &e && o.voicedTo > o.voicedFrom && o.voicedFrom < e.voicedTo + kAloneMs && o.voicedTo > e.voicedFrom - kAloneMs;
    });
    if (!alone) continue;
    const double seconds = static_cast<double>(e.voicedTo - e.voicedFrom) / 1000.0;
    const double recorded = section->rec->Energy(e.voicedFrom - kLevelMarginMs, e.voicedTo + kLevelMarginMs);
    const double energy = e.speech ? synthesiser.Energy(e.name) : e.energy;
    if (energy <= 0) continue;
    Level& l = levels[e.speech ? "spoken words" : e.name];
    l.gain = e.gain;
    l.expectedDb.push_back(Db(energy / seconds));
    l.offDb.push_back(recorded > 0 ? Db(recorded / energy) - kRecordedGainDb : -99);
    l.atMs.push_back(e.from);
  }
  for (const auto& [name, l] : levels) {
    const double off = MedianOf(l.offDb);
    const auto [lo, hi] = std::minmax_element(l.offDb.begin(), l.offDb.end());
    const auto at = [&](auto it) { return l.atMs[static_cast<std::size_t>(it - l.offDb.begin())] / 1000.0; };
    const std::string at100 = name == "spoken words" ? "the synthesiser's level" : "volume " + std::to_string(std::lround(l.gain * 100));
    std::printf("  level of %s at %s, %zu heard alone: expected %.1f dBFS, heard %.1f dBFS (%+.1f dB; from %+.1f dB at"
                " %.1f s to %+.1f dB at %.1f s)\n",
                name.c_str(), at100.c_str(), l.offDb.size(), MedianOf(l.expectedDb), MedianOf(l.expectedDb) + off, off, *lo,
                at(lo), *hi, at(hi));
    measure("level." + std::string(name == "spoken words" ? "speech" : name) + "-off-db", std::abs(off));
    if (std::abs(off) > kLevelToleranceDb) {
      char what[160];
      std::snprintf(what, sizeof what, "%s at %s was heard %+.1f dB from its level", name.c_str(), at100.c_str(), off);
      failHeard(what);
    }
  }
  for (const char* name : {"sndStart", "sndType", "spoken words"})
    if (!levels.count(name)) failHeard(std::string("no play of ") + name + " was heard alone to judge its level");
  {
    double worst = -99;
    long long worstAt = 0;
    std::vector<long long> overAt;
    for (const auto& s : sections) {
      for (long long ms = s.fromMs; ms + kWindowMs <= s.toMs; ms += kWindowMs) {
        const double peak = s.rec->PeakAt(ms);
        if (peak * 32768 <= kThreshold) continue;
        double allowed = 0;
        for (const auto& e : all)
          if (e.from - kSlackMs < ms + kWindowMs && e.to + kSlackMs > ms) allowed += e.peak;
        if (allowed <= 0) continue;  // sound where nothing plays: counted above
        const double excess = 2 * Db(peak / allowed) - kRecordedGainDb;
        if (excess > worst) worst = excess, worstAt = ms;
        if (excess > kLevelToleranceDb) overAt.push_back(ms);
      }
    }
    std::string where;
    for (std::size_t i = 0; i < overAt.size(); ++i)
      if (i == 0 || overAt[i] - overAt[i - 1] > 500) {
        char at[32];
        std::snprintf(at, sizeof at, " %.1f s", overAt[i] / 1000.0);
        where += at;
      }
    std::printf("  the recording against the peaks of the plays sounding there: at most %+.1f dB (at %.1f s); %zu ms over%s\n",
                worst, worstAt / 1000.0, overAt.size() * kWindowMs, where.empty() ? "" : (", from" + where).c_str());
    measure("level.louder-than-plays-ms", static_cast<double>(overAt.size() * kWindowMs));
    if (!overAt.empty()) failHeard(std::to_string(overAt.size() * kWindowMs) + " ms of sound louder than the plays sounding there");
  }

  std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play" && argc == 7)
    return Play(argv[2], std::atoi(argv[3]), argv[4], std::atoll(argv[5]), std::atoll(argv[6]));
  if (mode == "check" && argc == 4) return Check(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: %s play EVENTS ROUND_SECONDS SIGNAL_DIR REST_MS KEEP_MS | check DIR SERVER_KIND\n"
               "  (DIR as sound_live.sh leaves it: events.txt, server.txt, recording.raw, recording2.raw)\n",
               argv[0]);
  return 2;
}
