// The plays without any output: asked for, taken and started by a scripted output, heard,
// stopped, dropped; and "is it playing" from each.
#include <gtest/gtest.h>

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
constexpr long long kAnswerMs = 2000;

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
    Plays plays(kMarginMs, kAnswerMs);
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
// the stop, and must not bring it back.
TEST(Plays, AStartAnsweredAfterItsStopDoesNotCount) {
  Plays plays(kMarginMs, kAnswerMs);
  fw::test::HeardLog heard(plays);
  plays.Play(Owner('a'), Samples(100), 1, "a", false, 0);
  const std::vector<Plays::Start> starts = plays.TakeWaiting(0);
  ASSERT_EQ(starts.size(), 1u);
  plays.Stop(Owner('a'));
  plays.Started(starts[0].id, 5);
  EXPECT_FALSE(plays.Playing(Owner('a'), 5));
  EXPECT_TRUE(heard.Entries().empty());
}

// The speech waits for each word to end; a word that ends any other way (dropped late, failed,
// the output gone) must be told as well, or the speech would wait for ever.
TEST(Plays, TellTheWaitedForOwnerOfEveryEnd) {
  Plays plays(kMarginMs, kAnswerMs);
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

  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 100);
  EXPECT_EQ(plays.Settle(100), 100 + 20 + kMarginMs + 1);  // waiting: when it is dropped
  plays.TakeWaiting(100 + 20 + kMarginMs + 1);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});  // dropped late

  // Asked of the server, which answers late: still waited for, and heard to its end, so the
  // next word does not sound over it; "playing" stays bounded all the same.
  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 400);
  const Plays::Id late = plays.TakeWaiting(400).at(0).id;
  EXPECT_EQ(plays.Settle(700), 400 + 20 + kMarginMs + kAnswerMs + 1);
  EXPECT_TRUE(plays.Sounding(Owner('b'), 750));
  EXPECT_FALSE(plays.Playing(Owner('b'), 750));
  plays.Started(late, 800);
  EXPECT_EQ(plays.Settle(810), 820);
  EXPECT_TRUE(ended.empty());
  plays.Settle(820);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});
  // ... or never: dropped once it has waited that long.
  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 900);
  plays.TakeWaiting(900);
  plays.Settle(900 + 20 + kMarginMs + kAnswerMs);
  EXPECT_TRUE(ended.empty());
  plays.Settle(900 + 20 + kMarginMs + kAnswerMs + 1);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});

  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 5000);
  plays.Failed(plays.TakeWaiting(5000).at(0).id);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});  // failed

  ended.clear();
  plays.Play(Owner('b'), Samples(20), 1, "b", true, 6000);
  plays.Clear();  // the output went away
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});
  EXPECT_FALSE(plays.Sounding(Owner('b'), 6000));
  EXPECT_TRUE(plays.TakeWaiting(6000).empty());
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
