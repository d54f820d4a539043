#pragma once
// The output device: one playback stream to the sound server, fed by the mixer, kept by a
// thread of our own that runs libpulse's main loop. The stream is there only while there is
// something to play: after a quiet while it goes, so the server's sink may go idle, and the
// thread sleeps until a play wakes it. When the server goes away the output says so and tries
// again about once a second, never waiting on the caller's thread; when the output goes, its
// thread is joined and every libpulse object is freed before it returns.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "framework/audio/Mixer.h"

struct pa_mainloop;

namespace fw::detail::audio {

class PulseOutput {
 public:
  // Connecting: the first try has not ended yet. On: the server answers (a stream is opened
  // when there is something to play). Off: no server answers (or it went away); the output
  // keeps trying.
  enum class State { Connecting, On, Off };

  struct Options {
    std::string appName;           // as the server lists the program
    std::string server;            // empty: the one the user's configuration names
    std::string threadName = "tandrel-audio";
    int retryMs = 1000;            // between tries while no server answers
    int connectTimeoutMs = 5000;   // a server that takes longer to answer counts as none
    int latencyMs = 50;            // the stream's buffer: a key's sound follows the key
    int restAfterMs = 1000;        // quiet for this long, the stream goes
  };

  // `clock` gives the ms that the mixer's plays are timed by; `onState` is told of each change,
  // on the output's thread; `pending`, when given, tells of a play on its way that the mixer
  // has not been given yet (a text being synthesised): the stream stays meanwhile.
  PulseOutput(Mixer& mixer, std::function<long long()> clock, std::function<void(State)> onState, Options options,
              std::function<bool()> pending = {});
  ~PulseOutput();
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  State state() const { return state_.load(); }
  // True while there is no stream: nothing is fed to the server.
  bool resting() const { return resting_.load(); }
  // Something is about to play: a stream opens now, not when the mixer gets it. Plays given
  // to the mixer wake the output by themselves. Any thread.
  void Wake();

 private:
  struct Connection;
  void Run();
  void SetState(State state);
  bool Busy() const;

  Mixer& mixer_;
  const std::function<long long()> clock_;
  const std::function<void(State)> onState_;
  const Options options_;
  const std::function<bool()> pending_;
  std::atomic<State> state_{State::Connecting};
  std::atomic<bool> resting_{true};
  std::atomic<bool> woken_{false};
  std::atomic<bool> stopping_{false};
  pa_mainloop* loop_ = nullptr;
  std::thread thread_;
};

}  // namespace fw::detail::audio
