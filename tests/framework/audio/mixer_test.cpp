// The mixer without any output: plays in, samples and heard-times out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/Mixer.h"
#include "framework/testing/MixLog.h"

namespace {

using fw::test::Mixed;
using fw::detail::audio::Mixer;
using fw::detail::audio::Pcm;
using fw::detail::audio::VoiceOwner;

// Only the addresses matter: they identify owners. Owner maps 'a' to kA's address and any other
// letter to kB's.
const char kA = 'a', kB = 'b';
VoiceOwner Owner(char name) { return name == 'a' ? &kA : &kB; }

// A shared, read-only buffer of count copies of value; a play's length in samples sets how long it
// is heard.
std::shared_ptr<const Pcm> Samples(std::size_t count, float value) {
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(count, value);
  return pcm;
}

// 441 samples: 10 ms at the mixer's rate.
constexpr std::size_t kBlock = 441;
// The lateness margin given to the Mixer; the last case shows how it bounds how long a play may
// wait before its first mix.
constexpr long long kLateMs = 300;

struct PlayIn {
  char owner;
  std::size_t samples;
  float value, gain;
  long long askedMs;
};
struct Heard {
  std::string label;
  long long firstMs, lastMs;
};
struct PlayingAt {
  char owner;
  long long ms;
  bool playing;
};
// One scenario: the plays asked for, an optional stop of 'a', each block's expected edge samples,
// the heard log, and Playing queries.
struct Case {
  const char* what;
  std::vector<PlayIn> plays;
  int stopBeforeBlock;  // owner 'a' is stopped before this block; -1: never
  // Each block's first and last sample. Blocks are mixed at 100, 110, ... ms and are heard
  // 50 ms later.
  std::vector<std::pair<float, float>> blocks;
  std::vector<Heard> heard;
  std::vector<PlayingAt> playing;
};

TEST(Mixer, MixesPlaysAndKnowsWhenTheyAreHeard) {
  // Worked cases: 882 samples at 0.25 fill two blocks, heard 150 to 170; gain 0.4 turns 0.5 into
  // 0.2; 0.25 plus 0.5 mixes to 0.75; 0.75 plus 0.75 clips to 1; stopping 'a' before block 1
  // leaves only b's 0.125, and 'a' is not logged as heard; 100 samples end within block 0, so its
  // last sample is 0 and hearing ends at 152.
  const Case cases[] = {
      {"one play", {{'a', 882, 0.25f, 1, 100}}, -1,
       {{0.25f, 0.25f}, {0.25f, 0.25f}, {0, 0}}, {{"a", 150, 170}},
       {{'a', 100, true}, {'a', 169, true}, {'a', 170, false}}},
      {"volume", {{'a', 441, 0.5f, 0.4f, 100}}, -1, {{0.2f, 0.2f}, {0, 0}}, {{"a", 150, 160}}, {}},
      {"two sounds overlap, the shorter ends first",
       {{'a', 882, 0.25f, 1, 100}, {'b', 441, 0.5f, 1, 100}}, -1,
       {{0.75f, 0.75f}, {0.25f, 0.25f}, {0, 0}}, {{"b", 150, 160}, {"a", 150, 170}},
       {{'b', 165, false}, {'a', 165, true}}},
      {"a sound played again while it sounds (a second key click)",
       {{'a', 441, 0.25f, 1, 100}, {'a', 441, 0.25f, 1, 100}}, -1, {{0.5f, 0.5f}, {0, 0}},
       {{"a", 150, 160}, {"a", 150, 160}}, {}},
      {"loud overlaps are clipped", {{'a', 441, 0.75f, 1, 100}, {'b', 441, 0.75f, 1, 100}}, -1,
       {{1, 1}, {0, 0}}, {{"a", 150, 160}, {"b", 150, 160}}, {}},
      {"stopped while it sounds", {{'a', 1323, 0.25f, 1, 100}, {'b', 1323, 0.125f, 1, 100}}, 1,
       {{0.375f, 0.375f}, {0.125f, 0.125f}, {0.125f, 0.125f}}, {{"b", 150, 180}},
       {{'a', 150, false}, {'b', 150, true}}},
      {"a sound cut off after 100 samples", {{'a', 100, 0.25f, 1, 100}}, -1, {{0.25f, 0}}, {{"a", 150, 152}},
       {{'a', 152, false}}},
      {"a play that waited for the output past its length and the margin is dropped",
       {{'a', 441, 0.25f, 1, 100 - 10 - kLateMs - 1}, {'b', 441, 0.5f, 1, 100 - 10 - kLateMs}}, -1,
       {{0.5f, 0.5f}, {0, 0}}, {{"b", 150, 160}}, {{'a', 100, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh mixer and log, so no play carries over between cases.
    Mixer mixer(kLateMs);
    fw::test::MixLog mixed(mixer);
    for (const PlayIn& p : c.plays)
      mixer.Play(Owner(p.owner), Samples(p.samples, p.value), p.gain, std::string(1, p.owner), false, p.askedMs);
    std::vector<float> out(kBlock);
    for (std::size_t b = 0; b < c.blocks.size(); ++b) {
      if (static_cast<int>(b) == c.stopBeforeBlock) mixer.Stop(Owner('a'));
      // Block b is mixed at 100 + 10b ms and heard 50 ms later, the fourth argument.
      const long long now = 100 + static_cast<long long>(b) * 10;
      mixer.Mix(out.data(), kBlock, now, now + 50);
      EXPECT_FLOAT_EQ(out.front(), c.blocks[b].first) << "block " << b;
      EXPECT_FLOAT_EQ(out.back(), c.blocks[b].second) << "block " << b;
    }
    const std::vector<Mixed> log = mixed.Entries();
    ASSERT_EQ(log.size(), c.heard.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].label, c.heard[i].label);
      EXPECT_EQ(log[i].firstMs, c.heard[i].firstMs) << log[i].label;
      EXPECT_EQ(log[i].lastMs, c.heard[i].lastMs) << log[i].label;
    }
    // Playing is asked at heard time: 'a' in the first case is still playing at 169 and has ended
    // at 170.
    for (const PlayingAt& p : c.playing)
      EXPECT_EQ(mixer.Playing(Owner(p.owner), p.ms), p.playing) << p.owner << " at " << p.ms;
  }
}

// The speech waits for each word to leave the mixer; a word that leaves it without being
// mixed to its end (dropped late, or the output gone) must be reported as well, or the speech
// would wait for ever.
TEST(Mixer, ReportsEveryPlayThatLeavesItOtherThanByStop) {
  Mixer mixer(kLateMs);
  std::vector<VoiceOwner> ended;
  mixer.SetOnEnded([&](VoiceOwner o) { ended.push_back(o); });
  std::vector<float> out(kBlock);

  mixer.Play(Owner('a'), Samples(441, 0.1f), 1, "a", false, 0);
  // 441 samples end within one block, so 'a' is reported as mixed to its end.
  mixer.Mix(out.data(), kBlock, 0, 50);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('a')});  // mixed to its end

  ended.clear();
  mixer.Play(Owner('b'), Samples(441, 0.1f), 1, "b", true, 0);
  // Mixed at 311, 'b' is one past its 10 ms length plus the margin, so it is dropped, reported,
  // and the block is silent.
  mixer.Mix(out.data(), kBlock, 10 + kLateMs + 1, 400);
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});  // dropped late
  EXPECT_FLOAT_EQ(out.front(), 0);

  ended.clear();
  mixer.Play(Owner('a'), Samples(4410, 0.1f), 1, "a", false, 1000);
  mixer.Play(Owner('b'), Samples(4410, 0.1f), 1, "b", true, 1000);
  // Stop does not report; only ends other than a stop reach the callback.
  mixer.Stop(Owner('a'));
  EXPECT_TRUE(ended.empty());
  mixer.Mix(out.data(), kBlock, 1000, 1050);
  EXPECT_TRUE(mixer.Mixing(Owner('b')));
  // 4410 samples take 100 ms, so 'b' is still mixing after one block; Clear reports it and forgets
  // it.
  mixer.Clear();  // the output went away
  EXPECT_EQ(ended, std::vector<VoiceOwner>{Owner('b')});
  EXPECT_FALSE(mixer.Mixing(Owner('b')));
  EXPECT_FALSE(mixer.Playing(Owner('b'), 1000));
  mixer.Mix(out.data(), kBlock, 1010, 1060);
  EXPECT_FLOAT_EQ(out.front(), 0);
}

TEST(Mixer, LogsWhereASoundStandsOutFromSilence) {
  Mixer mixer(kLateMs);
  fw::test::MixLog mixed(mixer);
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(4410, 0.0f);
  // Samples 441 to 881 are 10 to 20 ms into the sound. Heard from 100, the voiced range logs as
  // 110 to 120, and 4410 samples make lastMs 200.
  for (std::size_t i = 441; i < 882; ++i) pcm->samples[i] = 0.5f;  // 10..20 ms
  mixer.Play(Owner('a'), pcm, 1, "word", true, 0);
  std::vector<float> out(4410);
  mixer.Mix(out.data(), out.size(), 0, 100);
  const std::vector<Mixed> log = mixed.Entries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].speech);
  EXPECT_EQ(log[0].firstMs, 100);
  EXPECT_EQ(log[0].lastMs, 200);
  EXPECT_EQ(log[0].voicedFromMs, 110);
  EXPECT_EQ(log[0].voicedToMs, 120);
}

}  // namespace
