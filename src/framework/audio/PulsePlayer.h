#pragma once
// How the plays reach the sound server on one connection: from its sample cache, or mixed into
// a stream of the output's own (see PulseOutput for which a server gets). Both live on the
// output's thread and are gone before their connection is.
#include <functional>
#include <string>
#include <vector>

#include "framework/audio/Plays.h"

struct pa_context;

namespace fw::detail::audio {

struct PlayerContext {
  pa_context* context = nullptr;
  Plays& plays;
  std::function<long long()> clock;  // the ms plays are timed by
  std::string prefix;                // what our names on the server start with
  std::string instance;              // this output's own, in names no other may take
  std::function<long long()> attended;  // when the player was last at the game (the clock's ms)
};

class PulsePlayer {
 public:
  virtual ~PulsePlayer() = default;
  // Asks the server to play these; Plays is told of each start or failure.
  virtual void Begin(std::vector<Plays::Start> starts) = 0;
  // After each turn of the loop, with the time then: returns when it next wants a turn (the
  // clock's ms), -1 when only the server or a play wakes it.
  virtual long long Settle(long long nowMs) = 0;
  // While the output closes, after each turn of the loop: lets go of what is done, and asks
  // the server nothing new (the output waits a little for what is asked to be answered).
  virtual void Drain() = 0;
  // Something asked of the server is not answered yet.
  virtual bool Answering() const = 0;
};

}  // namespace fw::detail::audio
