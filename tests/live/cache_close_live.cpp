// A spoken word is the game's alone and plays once: whenever the output closes, nothing of one
// may stay in a PulseAudio server's sample cache, where it would stay until the server
// restarts. The moments that matter are made every time, with the server's answers (or the
// output's asks) held by a go-between (PulseProxy) on the output's way to a private server
// (cache_close_live.sh starts it): the output closing just as the server has taken in the end
// of a word's upload, and while the end is still on its way. Either way the word is taken out
// of the cache, the output waits for the server to say so, and the wait stays bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/audio/Pcm.h"
#include "framework/audio/Plays.h"
#include "framework/audio/PulseOutput.h"
#include "live/PulseProxy.h"

namespace {

using fw::detail::audio::Pcm;
using fw::detail::audio::Plays;
using fw::detail::audio::PulseOutput;
using tandrel::test::PulseProxy;
namespace cmd = tandrel::test;

constexpr const char* kApp = "tandrel-cache-close-live";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Lines of `pactl` against the test's own socket to the server.
std::vector<std::string> Pactl(const std::string& what) {
  std::vector<std::string> lines;
  const std::string command = "pactl -s '" + Env("TANDREL_PULSE_TOOLS") + "' " + what + " 2>/dev/null";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char line[1024];
    while (std::fgets(line, sizeof line, p)) lines.emplace_back(line);
    ::pclose(p);
  }
  return lines;
}

// The spoken words in the server's sample cache, by name.
std::vector<std::string> CachedWordNames() {
  std::vector<std::string> names;
  for (const std::string& line : Pactl("list samples short")) {
    const auto at = line.find("tandrel-typing-speech-");
    if (at != std::string::npos) names.push_back(line.substr(at, line.find_first_of(" \t\n", at) - at));
  }
  return names;
}
int CachedWords() { return static_cast<int>(CachedWordNames().size()); }

// Whether the server still lists the output as its client: once it does not, it has taken in
// everything the output sent.
bool ServerHasClient() {
  for (const std::string& line : Pactl("list clients short"))
    if (line.find(kApp) != std::string::npos) return true;
  return false;
}

template <class F>
bool Eventually(F done, int ms) {
  for (const long long until = NowMs() + ms; NowMs() < until; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
    if (done()) return true;
  return done();
}

class SpokenWordAtClose : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string server = Env("PULSE_SERVER");
    if (server.rfind("unix:", 0) != 0 || Env("TANDREL_PULSE_TOOLS").empty())
      GTEST_SKIP() << "no private server (cache_close_live.sh starts one)";
    ASSERT_EQ(CachedWords(), 0) << "a word from before";
    proxyPath_ = Env("TANDREL_CACHE_DIR") + "/proxy-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    proxy_ = std::make_unique<PulseProxy>(proxyPath_, server.substr(5));
    ASSERT_TRUE(proxy_->Error().empty()) << proxy_->Error();
    // A word of 0.4 s, as the synthesiser makes one.
    auto pcm = std::make_shared<Pcm>();
    for (int i = 0; i < fw::detail::audio::kRate * 2 / 5; ++i)
      pcm->samples.push_back(0.2f * static_cast<float>(std::sin(i * 0.06)));
    word_ = pcm;
  }

  // What a failed case left, the next does not find.
  void TearDown() override {
    output_.reset();
    for (const std::string& name : CachedWordNames()) Pactl("remove-sample " + name);
  }

  void Open(int closeWaitMs) {
    PulseOutput::Options options;
    options.appName = kApp;
    options.server = "unix:" + proxyPath_;
    options.threadName = "cache-live";
    options.closeWaitMs = closeWaitMs;
    output_ = std::make_unique<PulseOutput>(plays_, &NowMs, nullptr, options);
    ASSERT_TRUE(Eventually([&] { return output_->state() == PulseOutput::State::On; }, 10000))
        << "the output did not reach the server";
  }

  void Say() { ASSERT_TRUE(plays_.Play(this, word_, 1.0f, "word", true, NowMs())); }

  // The output closes on a thread of its own, as at the program's end; the future gives how
  // long that took.
  std::future<long long> Close() {
    return std::async(std::launch::async, [this] {
      const long long from = NowMs();
      output_.reset();
      return NowMs() - from;
    });
  }

  Plays plays_{Plays::Limits{}};
  std::string proxyPath_;
  std::unique_ptr<PulseProxy> proxy_;
  std::shared_ptr<const Pcm> word_;
  std::unique_ptr<PulseOutput> output_;
};

// The server has taken the word in (it holds it) and its answer is on its way as the output
// closes; the output asks for it to be taken out and waits for the answer, however long the
// server takes to give it (here 300 ms, within the close wait).
TEST_F(SpokenWordAtClose, JustAsTheServerHasTakenInTheEndOfItsUpload) {
  proxy_->HoldServerAfter(cmd::kFinishUploadStream);
  Open(5000);
  Say();
  ASSERT_TRUE(proxy_->WaitFor([&] { return proxy_->AnswersSent(cmd::kFinishUploadStream) > 0; }, 10000))
      << "the server did not take in the word's upload";
  ASSERT_EQ(CachedWords(), 1) << "the server does not hold the word: not the moment meant";

  std::future<long long> closing = Close();
  // The removal goes out at once; its answer, and the one before it, come a while later.
  const bool asked = proxy_->WaitFor([&] { return proxy_->Asked(cmd::kRemoveSample) > 0; }, 2000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const bool stayed = !proxy_->ClientGone();
  proxy_->Release();
  closing.get();
  ASSERT_TRUE(Eventually([] { return !ServerHasClient(); }, 10000));

  EXPECT_TRUE(asked) << "the output did not ask for the word to be taken out";
  EXPECT_EQ(CachedWords(), 0) << "the word was left in the server's cache";
  EXPECT_TRUE(stayed) << "the output left before the server answered";
  EXPECT_EQ(proxy_->AnswersGiven(cmd::kRemoveSample), proxy_->Asked(cmd::kRemoveSample))
      << "the output left before the removal was answered";
}

// The end of the word's upload is on its way when the output closes, and the server takes
// nothing in until the output has given up waiting (a server that does not answer): the
// output still leaves within its close wait, and the server, taking in what it was sent in
// order, takes the word out again right after it takes it in.
TEST_F(SpokenWordAtClose, WhileTheEndOfItsUploadIsStillOnItsWay) {
  proxy_->HoldClientAt(cmd::kFinishUploadStream);
  Open(250);
  Say();
  ASSERT_TRUE(proxy_->WaitFor([&] { return proxy_->Asked(cmd::kFinishUploadStream) > 0; }, 10000))
      << "the output did not send the word's upload to its end";
  ASSERT_EQ(CachedWords(), 0);

  const long long tookMs = Close().get();
  std::printf("the output closed in %lld ms with its server not answering (its close wait: 250 ms)\n", tookMs);
  EXPECT_LT(tookMs, 250 + 3000) << "the close wait was not bounded";
  proxy_->Release();
  ASSERT_TRUE(Eventually([] { return !ServerHasClient(); }, 10000));

  EXPECT_EQ(proxy_->Asked(cmd::kRemoveSample), 1) << "the output did not ask for the word to be taken out";
  EXPECT_EQ(CachedWords(), 0) << "the word was left in the server's cache";
}

}  // namespace
