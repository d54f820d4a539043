// What a server's answers tell of how far it read a stream.
#include "framework/audio/ReadWatch.h"

namespace fw::detail::audio {

void ReadWatch::Ran() {
  state_ = State::Starting;
  anchored_ = behind_ = false;
}

void ReadWatch::Stopped() { state_ = State::Stopping; }

bool ReadWatch::Behind(long long readAt, long long serverUs) const {
  const long long elapsedUs = serverUs - anchorUs_;
  const long long expected = elapsedUs * limits_.rate / 1'000'000;
  // A device's clock may stray from the system's by a little: a millisecond a second.
  const long long allowed = limits_.behindMs * limits_.rate / 1000 + elapsedUs * limits_.rate / 1'000'000'000;
  return expected - (readAt - anchorRead_) > allowed;
}

ReadWatch::Verdict ReadWatch::Answered(long long readAt, long long serverUs, long long tookMs) {
  const bool late = tookMs > limits_.awayMs;
  switch (state_) {
    case State::Resting:
      return Verdict::Fine;
    case State::Stopping:
      // It stopped reading when corked, just before this answer: where it stands is where
      // the server's clock says it would, or the run lost count on its way.
      state_ = State::Resting;
      if (late) return Verdict::Away;
      return anchored_ && Behind(readAt, serverUs) ? Verdict::Behind : Verdict::Fine;
    case State::Starting:
      if (late) return Verdict::Away;
      anchorRead_ = readAt, anchorUs_ = serverUs;
      state_ = State::Started;
      return Verdict::Fine;
    case State::Started:
      // Its device may take a while to start (one that was suspended, say): judged from
      // when it is first seen reading on.
      if (late) return Verdict::Away;
      if (readAt != anchorRead_) {
        anchorRead_ = readAt, anchorUs_ = serverUs;
        anchored_ = true;
        state_ = State::Anchored;
        return Verdict::Fine;
      }
      return serverUs - anchorUs_ > limits_.stuckMs * 1000 ? Verdict::Behind : Verdict::Fine;
    case State::Anchored: {
      if (late) return Verdict::Away;
      const bool behind = Behind(readAt, serverUs);
      const bool twice = behind && behind_;
      behind_ = behind;
      return twice ? Verdict::Behind : Verdict::Fine;
    }
  }
  return Verdict::Fine;
}

}  // namespace fw::detail::audio
