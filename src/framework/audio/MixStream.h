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
// linked, for the next play while the player is at the game: opening one when a sound is due
// makes that sound wait for the session manager to link it. It goes a few seconds after both
// the last sound and the player's last key or move, as the server holds several megabytes for
// every stream (a ring of its own, whatever size the stream asks for); when the player is back,
// the pointer's first move or key opens one again, ahead of the sound it leads to.
//
// Where the server reads is only as good as its count of it (see ReadWatch): while a stream
// runs the server is asked every so often where it reads, and a stream it has lost count of is
// swapped for a spare, a second stream opened corked while plays go on, which takes over at
// once with what the lost one still had to sound.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/audio/PulsePlayer.h"
#include "framework/audio/ReadWatch.h"

namespace fw::detail::audio {

class MixStream final : public PulsePlayer {
 public:
  struct Tuning {
    int aheadMs = 350;         // how far ahead of the server the mix is written
    int requestMs = 150;       // the least the server asks for at a time
    int leadMs = 2;            // a new play begins this far past where the server reads
    int corkAfterMs = 500;     // quiet this long, the stream stops (the server's graph rests)
    int spareForMs = 4000;     // ... and this long, the spare goes
    int keepMs = 8000;         // the stream goes this long after the last sound and move
    int checkEveryMs = 250;    // while a stream runs, where the server reads is asked this often
    ReadWatch::Limits watch;   // when the server has lost count of a stream
    // A lost stream is swapped at once, the next one no sooner than this after, and the one
    // after that twice as long after (up to `swapAtMostMs`), while they come this close.
    int swapEveryMs = 1000;
    int swapAtMostMs = 30'000;
    int swapsApartMs = 10'000;
    int sameMs = 20;            // plays of one sound placed this near each other are one
    int carryAtLeastMs = 30;    // what is left of a play on a lost stream, carried to the next
  };

  MixStream(PlayerContext context, Tuning tuning);
  ~MixStream() override;
  MixStream(const MixStream&) = delete;
  MixStream& operator=(const MixStream&) = delete;

  void Begin(std::vector<Plays::Start> starts) override;
  long long Settle(long long nowMs) override;
  void Drain() override;
  bool Answering() const override;

 private:
  class Stream;
  struct Voice;

  std::unique_ptr<Stream> Open();  // corked
  // A stream that goes: at once, or once the server has made it (until then it cannot be
  // taken down, and would stay on the server).
  void Retire(std::unique_ptr<Stream> stream);
  void Run();   // the current stream is asked where the server reads, to place what waits
  bool HasWork() const;  // plays wait, or what a lost stream still had to sound
  void Swap();  // the current stream is lost: the spare takes over
  // The server said where it reads the current stream: at `readAt`, heard at `readAtMs`.
  void Answered(Stream& stream, long long readAt, long long readAtMs, ReadWatch::Verdict verdict);
  // Sounds that waited too long to be worth hearing now fail; words wait on.
  void DropLate(long long nowMs);

  PlayerContext ctx_;
  const Tuning tuning_;
  std::unique_ptr<Stream> current_;  // where plays go
  std::unique_ptr<Stream> spare_;    // fresh and corked, while plays go on
  std::vector<std::unique_ptr<Stream>> retiring_;
  std::vector<Plays::Start> waiting_;  // asked of us, not placed yet
  std::vector<Voice> carried_;         // what a lost stream still had to sound
  long long quietFromMs_ = 0;          // when the last play placed has been heard to its end
  long long lastSwapMs_ = -1;
  long long nextSwapMs_ = 0;           // a lost stream is swapped no sooner
  long long swapGapMs_ = 0;
  bool closing_ = false;
  std::vector<float> mix_;             // what is written, mixed
};

}  // namespace fw::detail::audio
