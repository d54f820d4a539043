// The plays without any output: asked for, taken and started by a scripted output, heard,
// stopped, dropped; and "is it playing" from each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/Plays.h"
#include "framework/testing/HeardLog.h"

namespace {

using fw::detail::audio::Pcm;
using fw::detail::audio::Plays;
using fw::detail::audio::VoiceOwner;

const char kA = 'a', kB = 'b';
VoiceOwner Owner(char name) { return name == 'a' ? &kA : &kB; }

// 441 samples: 10 ms at the plays' rate.
std::shared_ptr<const Pcm> Samples(int ms, float value = 0.5f) {
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(static_cast<std::size_t>(ms) * 441 / 10, value);
  return pcm;
}

constexpr long long kMarginMs = 300;

Plays::Limits Limits(std::size_t channels = 16, std::size_t batch = 3) {
  Plays::Limits limits;
  limits.marginMs = kMarginMs;
  limits.channels = channels;
  limits.batch = batch;
  return limits;
}

// What happens, in order: a play asked for, the output taking what waits (and starting it on
// the server `startAfterMs` later, or never), a stop, and what "playing" says then.
struct Step {
  enum Kind { Ask, Take, Stop, Check } kind;
  long long ms;
  char owner = 'a';
  int lengthMs = 20;         // Ask
  long long startAfterMs = 0;  // Take: -1, the server never answers
  bool playing = false;      // Check
};
struct Case {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::pair<long long, long long>> heard;  // each start's first and last ms
};

TEST(Plays, KnowWhatIsPlayingFromTheAskToTheEndOfTheSound) {
  using S = Step;
  const Case cases[] = {
      {"waiting, then heard to its end",
       {{S::Ask, 100}, {S::Check, 105, 'a', 0, 0, true}, {S::Take, 110, 'a', 0, 5},
        {S::Check, 134, 'a', 0, 0, true}, {S::Check, 135, 'a', 0, 0, false}},
       {{115, 135}}},
      {"an owner's plays overlap: it plays until the last ends",
       {{S::Ask, 100}, {S::Take, 100}, {S::Ask, 110, 'a', 50}, {S::Take, 110},
        {S::Check, 125, 'a', 0, 0, true}, {S::Check, 159, 'a', 0, 0, true}, {S::Check, 160, 'a', 0, 0, false}},
       {{100, 120}, {110, 160}}},
      {"owners apart", {{S::Ask, 100, 'b'}, {S::Take, 100}, {S::Check, 105, 'a', 0, 0, false},
                        {S::Check, 105, 'b', 0, 0, true}}, {{100, 120}}},
      {"never taken: playing until its length and the margin, then dropped, not started late",
       {{S::Ask, 100}, {S::Check, 419, 'a', 0, 0, true}, {S::Check, 420, 'a', 0, 0, false}, {S::Take, 421, 'a', 0, 0}},
       {}},
      {"started late by the server: playing no longer than the bound",
       {{S::Ask, 100}, {S::Take, 100, 'a', 0, 310}, {S::Check, 419, 'a', 0, 0, true},
        {S::Check, 420, 'a', 0, 0, false}},
       {{410, 430}}},
      {"taken, and the server never answers", {{S::Ask, 100}, {S::Take, 100, 'a', 0, -1},
                                                {S::Check, 300, 'a', 0, 0, true}, {S::Check, 421, 'a', 0, 0, false}},
       {}},
      {"stopped while the server plays it",
       {{S::Ask, 100, 'a', 500}, {S::Take, 100}, {S::Ask, 100, 'b', 500}, {S::Take, 100}, {S::Stop, 150},
        {S::Check, 151, 'a', 0, 0, false}, {S::Check, 151, 'b', 0, 0, true}},
       {{100, 600}, {100, 600}}},
      {"stopped while waiting: never started",
       {{S::Ask, 100}, {S::Stop, 101}, {S::Take, 102}, {S::Check, 102, 'a', 0, 0, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Plays plays(Limits());
    fw::test::HeardLog heard(plays);
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Ask:
          plays.Play(Owner(s.owner), Samples(s.lengthMs), 1, std::string(1, s.owner), false, s.ms);
          break;
        case Step::Take:
          for (const Plays::Start& start : plays.TakeWaiting(s.ms)) {
            if (s.startAfterMs >= 0) plays.Started(start.id, s.ms + s.startAfterMs);
          }
          break;
        case Step::Stop:
          plays.Stop(Owner(s.owner));
          break;
        case Step::Check:
          EXPECT_EQ(plays.Playing(Owner(s.owner), s.ms), s.playing) << s.owner << " at " << s.ms;
          break;
      }
    }
    std::vector<std::pair<long long, long long>> got;
    for (const fw::test::Heard& h : heard.Entries()) got.emplace_back(h.firstMs, h.lastMs);
    EXPECT_EQ(got, c.heard);
  }
}

// A play stopped while its start is on the way to the server: the server's answer comes after
// the stop. The server plays it (the log of what it was given shows it), but it no longer
// counts as playing.
TEST(Plays, AStartAnsweredAfterItsStopIsHeardButNotPlaying) {
  Plays plays(Limits());
  fw::test::HeardLog heard(plays);
  plays.Play(Owner('a'), Samples(100), 1, "a", false, 0);
  const std::vector<Plays::Start> starts = plays.TakeWaiting(0);
  ASSERT_EQ(starts.size(), 1u);
  plays.Stop(Owner('a'));
  plays.Started(starts[0].id, 5);
  EXPECT_FALSE(plays.Playing(Owner('a'), 5));
  EXPECT_EQ(heard.Entries().size(), 1u);
  EXPECT_EQ(plays.Held(50), 1u);  // it holds its channel until its end
  EXPECT_EQ(plays.Held(105), 0u);
}

// The speech waits for each word to end; a word that ends any other way (dropped late, failed,
// the output gone) must be told as well, or the speech would wait for ever.
TEST(Plays, TellTheWaitedForOwnerOfEveryEnd) {
  Plays plays(Limits());
  std::vector<VoiceOwner> ended;
  plays.SetOnEnded(Owner('b'), [&](VoiceOwner o) { ended.push_back(o); });

  plays.Play(Owner('a'), Samples(20), 1, "a", false, 0);
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 0);
  for (const Plays::Start& s : plays.TakeWaiting(0)) plays.Started(s.id, 10);
  EXPECT_EQ(plays.Settle(20), 30);  // when the word ends
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(plays.Sounding(Owner('b'), 29));
  EXPECT_EQ(plays.Settle(30), -1);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});  // heard to its end; 'a' is nobody's wait
  EXPECT_FALSE(plays.Sounding(Owner('b'), 30));

  // A sound of the waited-for owner that the output never takes: dropped, and told.
  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", false, 100);
  EXPECT_EQ(plays.Settle(100), 100 + 20 + kMarginMs + 1);
  plays.TakeWaiting(100 + 20 + kMarginMs + 1);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});

  // A word asked of a server that answers only seconds later: waited for all that time, and
  // heard to its end, so the next word neither goes into the silence nor sounds over it;
  // "playing" stays bounded all the same.
  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 400);
  const Plays::Id late = plays.TakeWaiting(400).at(0).id;
  EXPECT_EQ(plays.Settle(10'000), -1);  // nothing to wake for but the answer
  EXPECT_TRUE(plays.Sounding(Owner('b'), 10'000));
  EXPECT_FALSE(plays.Playing(Owner('b'), 10'000));
  plays.Started(late, 10'000);
  EXPECT_EQ(plays.Settle(10'010), 10'020);
  EXPECT_TRUE(ended.empty());
  plays.Settle(10'020);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});

  // A word that waits for the output is kept for as long as the output lives.
  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 20'000);
  plays.Settle(60'000);
  EXPECT_TRUE(ended.empty());
  ASSERT_EQ(plays.TakeWaiting(60'000).size(), 1u);

  ended.clear();
  plays.Clear();  // the output went away
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});
  EXPECT_FALSE(plays.Sounding(Owner('b'), 60'000));

  plays.Play(Owner('b'), Samples(20), 1, "b", true, 70'000);
  plays.Failed(plays.TakeWaiting(70'000).at(0).id);
  EXPECT_EQ(ended.size(), 2u);  // failed
  EXPECT_TRUE(plays.TakeWaiting(70'000).empty());
}

// What the game asks of the server is bounded: plays at once, asks in flight, and what waits.
TEST(Plays, HoldAtMostTheirChannelsAndTheSpeechKeepsOne) {
  Plays plays(Limits(4, 4));
  const char owners[] = "abcd";
  std::vector<bool> accepted;
  for (int i = 0; i < 4; ++i)
    accepted.push_back(plays.Play(&owners[i], Samples(1000), 1, std::string(1, owners[i]), false, 0));
  EXPECT_EQ(accepted, (std::vector<bool>{true, true, true, false}));  // three for sounds
  EXPECT_FALSE(plays.Playing(&owners[3], 0));
  EXPECT_TRUE(plays.Play(&owners[3], Samples(500), 1, "word", true, 0));  // and one for a word
  EXPECT_FALSE(plays.Play(&owners[3], Samples(500), 1, "word", true, 0));
  for (const Plays::Start& s : plays.TakeWaiting(0)) plays.Started(s.id, 0);
  EXPECT_EQ(plays.Held(0), 4u);

  // A stopped play still sounds on the server: it holds its channel until its end.
  plays.Stop(&owners[0]);
  EXPECT_FALSE(plays.Play(&owners[0], Samples(100), 1, "a", false, 10));
  EXPECT_TRUE(plays.Play(&owners[0], Samples(100), 1, "a", false, 1000));

  // A play that waits holds one too, until it is dropped as too late.
  Plays waiting(Limits(2));
  EXPECT_TRUE(waiting.Play(&owners[0], Samples(100), 1, "a", false, 0));
  EXPECT_FALSE(waiting.Play(&owners[1], Samples(100), 1, "b", false, 100));
  EXPECT_TRUE(waiting.Play(&owners[1], Samples(100), 1, "b", false, 100 + kMarginMs + 1));
}

TEST(Plays, AskTheServerOneBatchAtATimeOfTheNewestPlays) {
  Plays plays(Limits(16, 3));
  const char owners[] = "abcde";
  const auto labels = [](const std::vector<Plays::Start>& starts) {
    std::string s;
    for (const Plays::Start& start : starts) s += start.label;
    return s;
  };
  plays.Play(&owners[0], Samples(50), 1, "a", false, 0);
  plays.Play(&owners[1], Samples(50), 1, "b", false, 0);
  const std::vector<Plays::Start> first = plays.TakeWaiting(0);
  EXPECT_EQ(labels(first), "ab");
  // Until the server answers both, nothing more is asked of it...
  for (int i = 0; i < 5; ++i) plays.Play(&owners[0], Samples(50), 1, "a" + std::to_string(i), false, 10 + i);
  plays.Play(&owners[2], Samples(50), 1, "c", false, 20);
  EXPECT_TRUE(plays.TakeWaiting(30).empty());
  plays.Started(first[0].id, 40);
  EXPECT_TRUE(plays.TakeWaiting(40).empty());
  plays.Started(first[1].id, 41);
  // ... then of one sound only its newest play: a burst of it sounds like one.
  EXPECT_EQ(labels(plays.TakeWaiting(41)), "a4c");
  EXPECT_FALSE(plays.Playing(&owners[1], 41 + 50));

  // A batch is the newest few; the older ones waited in vain.
  Plays many(Limits(16, 3));
  for (int i = 0; i < 5; ++i) many.Play(&owners[i], Samples(50), 1, std::string(1, owners[i]), false, i);
  EXPECT_EQ(labels(many.TakeWaiting(10)), "cde");
  EXPECT_FALSE(many.Playing(&owners[0], 10));
  EXPECT_TRUE(many.TakeWaiting(10).empty());
}

// Keys held while the game was busy, handled in one go: however the output takes them, and
// even with every other channel held, the rush of one sound starts one play, which counts as
// playing to its end; keys a player types apart each start their own.
TEST(Plays, ARushOfOneSoundIsOnePlay) {
  struct Rush {
    const char* what;
    int asks;
    double everyMs;
    int lengthMs;
    bool stopBetween;
    std::size_t otherPlays;  // of other sounds, sounding meanwhile
    std::size_t starts;
  };
  const Rush rushes[] = {
      {"250 held keys handled in 60 ms", 250, 0.25, 300, false, 0, 1},
      {"... while every other channel sounds", 250, 0.25, 300, false, 14, 1},
      {"a rush longer than the sound: a play each time the last has ended", 100, 10, 300, false, 0, 4},
      {"keys 25 ms apart, as a held key repeats", 8, 25, 300, false, 0, 8},
      {"a rush whose play was stopped in between", 2, 1, 300, true, 0, 2},
  };
  for (const Rush& rush : rushes) {
    SCOPED_TRACE(rush.what);
    Plays::Limits limits = Limits();
    limits.burstMs = 20;
    Plays plays(limits);
    fw::test::HeardLog heard(plays);
    std::vector<char> others(rush.otherPlays);
    for (char& other : others) plays.Play(&other, Samples(10'000), 1, "other", false, 0);
    for (const Plays::Start& start : plays.TakeWaiting(0)) plays.Started(start.id, 0);
    long long now = 1000;
    for (int i = 0; i < rush.asks; ++i) {
      now = static_cast<long long>(1000 + i * rush.everyMs);
      if (rush.stopBetween && i > 0) plays.Stop(Owner('a'));
      EXPECT_TRUE(plays.Play(Owner('a'), Samples(rush.lengthMs), 1, "a", false, now)) << "ask " << i;
      // The output takes what waits and the server starts it at once, between any two asks.
      for (const Plays::Start& start : plays.TakeWaiting(now)) plays.Started(start.id, now);
      plays.Settle(now);
    }
    const auto entries = heard.Entries();
    const long long starts = std::count_if(entries.begin(), entries.end(), [](const fw::test::Heard& h) { return h.label == "a"; });
    EXPECT_EQ(starts, static_cast<long long>(rush.starts));
    const long long lastStart = entries.empty() ? 0 : entries.back().firstMs;
    EXPECT_TRUE(plays.Playing(Owner('a'), now));
    EXPECT_TRUE(plays.Playing(Owner('a'), lastStart + rush.lengthMs - 1));
    EXPECT_FALSE(plays.Playing(Owner('a'), lastStart + rush.lengthMs));
  }
}

// A server that stops answering for a while, as a loaded machine's does, under a player typing
// 15 keys a second with words falling and spoken: when it answers again, it is not handed a
// backlog to start all at once, and no two words start together.
TEST(Plays, AServerThatStallsGetsNoBacklog) {
  for (const long long stallMs : {3000LL, 6000LL, 10'000LL}) {
    SCOPED_TRACE(stallMs);
    Plays plays(Limits());
    fw::test::HeardLog heard(plays);
    const char key = 'k', fall = 'f', miss = 'm', speech = 's';
    const long long stallFrom = 2000, stallTo = stallFrom + stallMs;
    std::vector<Plays::Start> asked;  // of the server, not answered yet
    for (long long now = 0; now < stallTo + 3000; ++now) {
      if (now % 67 == 0) plays.Play(&key, Samples(45), 1, "key", false, now);
      if (now % 1000 == 500) plays.Play(&fall, Samples(200), 1, "fall", false, now);
      if (now % 1300 == 900) plays.Play(&miss, Samples(320), 1, "miss", false, now);
      // The speech's next word once the last has been heard (or never went).
      if (now % 700 == 0 && !plays.Sounding(&speech, now)) plays.Play(&speech, Samples(600), 1, "word", true, now);
      const bool answering = now < stallFrom || now >= stallTo;
      if (answering) {
        for (const Plays::Start& s : asked) plays.Started(s.id, now);
        asked.clear();
      }
      for (Plays::Start& s : plays.TakeWaiting(now)) {
        if (answering) plays.Started(s.id, now);
        else asked.push_back(std::move(s));
      }
      plays.Settle(now);
    }
    const std::vector<fw::test::Heard> log = heard.Entries();
    std::vector<long long> starts, words;
    for (const fw::test::Heard& h : log) (h.speech ? words : starts).push_back(h.firstMs);
    starts.insert(starts.end(), words.begin(), words.end());
    std::sort(starts.begin(), starts.end());
    std::size_t most = 0;
    for (std::size_t i = 0; i < starts.size(); ++i)
      most = std::max(most, static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), starts[i] + 49) -
                                                      starts.begin()) - i);
    EXPECT_LE(most, 6u) << "plays started within 50 ms";
    for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GE(words[i] - words[i - 1], 600) << "words overlap";
    // Keys are heard again at once when it answers.
    const auto back = std::find_if(log.begin(), log.end(), [&](const fw::test::Heard& h) {
      return h.label == "key" && h.firstMs >= stallTo;
    });
    ASSERT_NE(back, log.end());
    EXPECT_LE(back->firstMs, stallTo + 67);
  }
}

TEST(Plays, LogWhereASoundStandsOutFromSilenceAndHowLoud) {
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(4410, 0.0f);
  for (std::size_t i = 441; i < 882; ++i) pcm->samples[i] = 0.5f;  // 10..20 ms
  pcm->samples[2000] = 0.02f;  // too quiet to stand out, and left out of the level
  struct Case {
    float gain;
    long long voicedFrom, voicedTo;
    float peak;
    double energy;
  };
  for (const Case& c : {Case{1, 110, 120, 0.5f, 441 * 0.25 / 44100}, Case{0.5f, 110, 120, 0.25f, 441 * 0.0625 / 44100},
                        Case{0.05f, 100, 100, 0, 0}}) {
    const fw::test::Heard h = fw::test::Describe({"word", true, pcm, c.gain, 100, 200});
    EXPECT_TRUE(h.speech);
    EXPECT_EQ(h.voicedFromMs, c.voicedFrom) << c.gain;
    EXPECT_EQ(h.voicedToMs, c.voicedTo) << c.gain;
    EXPECT_FLOAT_EQ(h.gain, c.gain);
    EXPECT_FLOAT_EQ(h.peak, c.peak) << c.gain;
    EXPECT_NEAR(h.energy, c.energy, c.energy * 1e-6) << c.gain;
  }
}

}  // namespace
