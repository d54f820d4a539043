// The output device and the speech on their own threads, without a sound server: the output
// is off at once and keeps trying, the speech plays one word after another, and both threads
// are gone when their objects are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/audio/Plays.h"
#include "framework/audio/PulseOutput.h"
#include "framework/audio/Speech.h"
#include "framework/testing/HeardLog.h"
#include "support/HeadlessTest.h"

namespace {

using fw::detail::audio::Plays;
using fw::detail::audio::PulseOutput;
using fw::test::Heard;
using fw::detail::audio::Speech;

int ThreadsNamed(const std::string& name) {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    n += comm == name;
  }
  return n;
}

// Polls `done` every 10 ms, at most `tries` times.
template <class F>
bool Eventually(F done, int tries = 1000) {
  for (int i = 0; i < tries; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class AudioThreads : public HeadlessTest {};

TEST_F(AudioThreads, WithoutAServerTheOutputIsOffAndItsThreadEndsWithIt) {
  Plays plays(Plays::Limits{});
  std::atomic<int> offs{0};
  PulseOutput::Options options;
  options.appName = "test";
  options.server = "unix:" + fw::test::TempRoot() + "/no-server-here";
  options.threadName = "test-output";
  options.retryMs = 20;
  {
    PulseOutput output(plays, [] { return 0LL; },
                       [&](PulseOutput::State s) { offs += s == PulseOutput::State::Off; }, options);
    EXPECT_EQ(ThreadsNamed("test-output"), 1);
    EXPECT_TRUE(Eventually([&] { return output.state() == PulseOutput::State::Off; }));
    // It keeps trying, and stays off: the state is told once, not on every try.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(output.state(), PulseOutput::State::Off);
    EXPECT_EQ(offs, 1);
  }
  EXPECT_EQ(ThreadsNamed("test-output"), 0);
}

// The test plays the output: every 10 ms on a clock of its own, it starts what waits at once
// and lets what has ended go, until `until` holds.
class SpeechFeed : public HeadlessTest {
 protected:
  Plays plays{Plays::Limits{}};
  std::atomic<long long> now{0};
  Speech speech{plays, 8, [this] { return now.load(); }};
  fw::test::HeardLog heard{plays};

  void SetUp() override {
    HeadlessTest::SetUp();
    plays.SetOnEnded(speech.Owner(), [this](fw::detail::audio::VoiceOwner) { speech.Ended(); });
  }
  template <class F>
  void PlayUntil(F until) {
    for (int i = 0; i < 20000 && !until(); ++i) {
      for (const Plays::Start& start : plays.TakeWaiting(now)) plays.Started(start.id, now);
      plays.Settle(now);
      now += 10;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::vector<std::string> Said() const {
    std::vector<std::string> texts;
    for (const Heard& h : heard.Entries()) texts.push_back(h.label);
    return texts;
  }
};

TEST_F(SpeechFeed, EachWordFollowsTheOneBeforeAndABacklogKeepsTheLatest) {
  const std::vector<std::string> texts = {"one", "two", "three", "four", "five", "six",
                                          "seven", "eight", "nine", "ten", "eleven"};
  // Asked for before the output is known: they wait, and only the last 8 are kept.
  for (const std::string& t : texts) speech.Say(t);
  speech.SetGate(Speech::Gate::Go);
  PlayUntil([&] { return heard.Entries().size() >= 8; });
  EXPECT_EQ(Said(), std::vector<std::string>(texts.begin() + 3, texts.end()));
  const std::vector<Heard> log = heard.Entries();
  for (std::size_t i = 1; i < log.size(); ++i) {
    EXPECT_TRUE(log[i].speech);
    EXPECT_GE(log[i].firstMs, log[i - 1].lastMs) << log[i].label << " cut into " << log[i - 1].label;
  }

  // With the output gone, a text is dropped, not kept for later.
  speech.SetGate(Speech::Gate::Drop);
  speech.Say("twelve");
  speech.SetGate(Speech::Gate::Go);
  speech.Say("thirteen");
  PlayUntil([&] { return heard.Entries().size() >= 9; });
  EXPECT_EQ(Said().back(), "thirteen");
  EXPECT_EQ(Said().size(), 9u);

  EXPECT_EQ(ThreadsNamed("tandrel-speech"), 1);
  speech.Stop();
  EXPECT_EQ(ThreadsNamed("tandrel-speech"), 0);
}

}  // namespace
