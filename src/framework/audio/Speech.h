#pragma once
// Speech: texts are synthesised by flite on a worker thread of its own and played, each only
// once the one before has been heard to its end, so no word cuts into another. Of a
// long backlog the most recent texts are kept.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "framework/audio/Plays.h"

namespace fw::detail::audio {

class Speech {
 public:
  // `clock` gives the ms plays are timed by.
  Speech(Plays& plays, std::size_t maxPending, std::function<long long()> clock);
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // Queues the text; the worker starts with the first one.
  void Say(const std::string& text);
  // Whether the output takes speech: not known yet (texts wait), yes, or no (texts waiting and
  // asked for are dropped, never heard late).
  enum class Gate { Wait, Go, Drop };
  void SetGate(Gate gate);
  // Ends the worker (a text being synthesised is finished first, then dropped); joined when
  // this returns. Nothing is spoken after it.
  void Stop();

  // The owner of speech plays, and the news that one has ended.
  VoiceOwner Owner() const { return this; }
  void Ended();

 private:
  void Work();

  Plays& plays_;
  const std::size_t maxPending_;
  const std::function<long long()> clock_;
  std::mutex m_;
  std::condition_variable wake_;
  std::deque<std::string> pending_;
  Gate gate_ = Gate::Wait;
  bool stopped_ = false;
  std::thread worker_;
};

}  // namespace fw::detail::audio
