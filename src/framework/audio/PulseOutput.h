#pragma once
// The output device: the sound server, reached through libpulse on a thread of our own that
// runs its main loop. A PulseAudio server plays the game's sounds from its sample cache; a
// PipeWire one gets them mixed into one stream of ours (see SampleCache and MixStream for why).
// Either way the server idles while the game is quiet and the thread sleeps until a play
// wakes it. When the server goes away the output says so and tries again about once a second,
// never waiting on the caller's thread; when the output goes, its thread is joined and every
// libpulse object is freed before it returns.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "framework/audio/MixStream.h"
#include "framework/audio/Plays.h"

struct pa_mainloop;

namespace fw::detail::audio {

class PulseOutput {
 public:
  // Connecting: the first try has not ended yet. On: the server answers. Off: no server answers
  // (or it went away); the output keeps trying.
  enum class State { Connecting, On, Off };

  struct Options {
    std::string appName;           // as the server lists the program
    std::string server;            // empty: the one the user's configuration names
    std::string threadName = "tandrel-audio";
    // The server's sample cache is shared by its clients: our samples' names start with it
    // (our stream is named so too).
    std::string samplePrefix = "tandrel-typing";
    int retryMs = 1000;            // between tries while no server answers
    int connectTimeoutMs = 5000;   // a server that takes longer to answer counts as none
    int closeWaitMs = 250;         // at the end, for the server's answers to what was asked
    MixStream::Tuning mix;
  };

  // `clock` gives the ms that plays are timed by; `onState` is told of each change, on the
  // output's thread.
  PulseOutput(Plays& plays, std::function<long long()> clock, std::function<void(State)> onState, Options options);
  ~PulseOutput();
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  State state() const { return state_.load(); }
  // The player is at the game (see platform::Audio::Attend). Any thread.
  void Attend();

 private:
  struct Connection;
  void Run();
  void SetState(State state);
  void Wake();

  Plays& plays_;
  const std::function<long long()> clock_;
  const std::function<void(State)> onState_;
  const Options options_;
  std::atomic<State> state_{State::Connecting};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> woken_{false};  // since the loop last looked at what was asked
  std::atomic<long long> attendedMs_{-1'000'000'000};
  pa_mainloop* loop_ = nullptr;
  std::thread thread_;
};

}  // namespace fw::detail::audio
