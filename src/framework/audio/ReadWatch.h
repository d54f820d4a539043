#pragma once
// Whether a sound server still knows how far it has read a playback stream, from its answers
// to "where do you read?". A server that keeps count reads a running stream at the pace of its
// own clock. One that was away while the stream ran answers late; one that lost count (as
// PipeWire's pulse server does when its client thread falls behind its mixing thread: it drops
// what the mixing tells it) says it reads behind where it really reads, and what is written
// from there is never heard. A corked stream reads nowhere, so it has nothing to lose, but the
// first answer after a cork still tells how the last run ended. No I/O and no clock of its
// own, so it is tested without a server.
namespace fw::detail::audio {

class ReadWatch {
 public:
  struct Limits {
    int rate = 44100;       // frames a second
    long long awayMs = 250;     // an answer this late tells of a server that was away
    // A read position this far behind the server's clock, on two answers in a row (the
    // server counts a device's period at a time, when it gets to it): count lost. More than
    // the longest period a device is run with.
    long long behindMs = 200;
    long long stuckMs = 2000;   // a running stream read nowhere this long: lost
  };
  enum class Verdict { Fine, Away, Behind };

  explicit ReadWatch(Limits limits) : limits_(limits) {}

  // The stream was uncorked: it is judged afresh from its next answer on.
  void Ran();
  // The stream was corked: its next answer is the last of this run.
  void Stopped();
  // An answer: where the server reads (frames), its clock when it answered (µs), and how
  // long it took to answer (ms).
  Verdict Answered(long long readAt, long long serverUs, long long tookMs);

 private:
  enum class State { Resting, Stopping, Starting, Started, Anchored };
  // Frames the read position is behind where the server's clock says it would be since the
  // anchor, and whether that is too many.
  bool Behind(long long readAt, long long serverUs) const;

  const Limits limits_;
  State state_ = State::Resting;
  bool anchored_ = false;      // of this run: it has been seen reading
  bool behind_ = false;        // the last answer was behind
  long long anchorRead_ = 0;   // where it read when first seen reading on (or first answered)
  long long anchorUs_ = 0;     // ... by the server's clock
};

}  // namespace fw::detail::audio
