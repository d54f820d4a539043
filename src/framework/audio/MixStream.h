#pragma once
// Plays mixed into one playback stream of the output's own, for a server that makes a stream
// of every play it starts from its cache (PipeWire's: each is a new node for its session
// manager to link, many times the cost of feeding one stream).
//
// The mix is written well ahead, so the server is woken seldom; a new play does not wait
// behind it: the output asks where the server reads and writes the mix again from just past
// there, with the new play in it. Every write says where on the stream it goes, so what the
// server already holds of the plays before stays in step.
//
// A stream is corked soon after the last play is heard (the server's graph rests) and kept,
// linked, for the next play: opening one when a sound is due makes that sound wait for the
// session manager to link it. A few seconds into a rest, a stream that played makes way for a
// fresh one, so that the server does not keep what the old one filled.
//
// Where the server reads is only as good as its bookkeeping: one that was away (stopped, or
// too busy to keep up with its own mixing) can lose track of how far it read a stream, and
// then everything written from where it says it reads falls behind where it really reads and
// is never heard. So while a stream runs the server is asked where it reads every so often,
// and a stream whose answers come late, or whose read position falls behind the server's
// clock, is dropped for a spare: a second stream, opened corked ahead of need while plays go
// on, which takes over at once.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/audio/PulsePlayer.h"

struct pa_stream;

namespace fw::detail::audio {

class MixStream final : public PulsePlayer {
 public:
  struct Tuning {
    int aheadMs = 350;         // how far ahead of the server the mix is written
    int requestMs = 150;       // the least the server asks for at a time
    int leadMs = 2;            // a new play begins this far past where the server reads
    int corkAfterMs = 500;     // quiet this long, the stream stops (the server's graph rests)
    int renewAfterMs = 4000;   // ... and this long, one that played is swapped for a fresh one
    int checkEveryMs = 250;    // while a stream runs, where the server reads is asked this often
    int awayMs = 250;          // an answer this late tells of a server that was away
    int behindMs = 80;         // a read position this far behind the server's clock is lost
    int stuckMs = 2000;        // a running stream read nowhere this long is lost
    int swapEveryMs = 1000;    // a stream read behind is swapped no more often than this
    int sameMs = 20;           // plays of one sound placed this near each other are one
  };

  MixStream(PlayerContext context, Tuning tuning);
  ~MixStream() override;
  MixStream(const MixStream&) = delete;
  MixStream& operator=(const MixStream&) = delete;

  void Begin(std::vector<Plays::Start> starts) override;
  long long Settle(long long nowMs) override;
  bool Answering() const override;

 private:
  class Stream;

  std::unique_ptr<Stream> Open();  // corked
  void Run();  // the current stream is asked where the server reads, to place what waits
  void Swap();  // the current stream is lost: the spare takes over
  // What an answer tells of a stream: nothing amiss, the server was away while it ran, or it
  // reads the stream behind its clock.
  enum class Lost { No, Away, Behind };
  // The server said where it reads the stream: at `readAt`, heard at `readAtMs`.
  void Answered(Stream& stream, long long readAt, long long readAtMs, Lost lost);
  // Sounds that waited too long to be worth hearing now fail; words wait on.
  void DropLate(long long nowMs);

  PlayerContext ctx_;
  const Tuning tuning_;
  std::unique_ptr<Stream> current_;  // where plays go
  std::unique_ptr<Stream> spare_;    // fresh and corked, while plays go on
  long long swappedAtMs_ = -1;
  long long quietFromMs_ = 0;          // when the last play placed has been heard to its end
  std::vector<Plays::Start> waiting_;  // asked of us, not placed yet
  std::vector<float> mix_;             // what is written, mixed
};

}  // namespace fw::detail::audio
