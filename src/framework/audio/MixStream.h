#pragma once
// Plays mixed into one playback stream of the output's own, for a server that makes a stream
// of every play it starts from its cache (PipeWire's: each is a new node for its session
// manager to link, many times the cost of feeding one stream). The stream is opened with the
// first play, corked soon after the last one is heard and closed a few seconds later, so the
// server idles with the game.
//
// The mix is written well ahead, so the server is woken seldom; a new play does not wait
// behind it: the output asks where the server reads and writes the mix again from just past
// there, with the new play in it. Every write says where on the stream it goes, so what the
// server already holds of the plays before stays in step.
//
// A server that stops answering for a while gets nothing new meanwhile; when it answers again,
// the sounds asked for in between are dropped (heard now they would only come late), and what
// waits is placed only a moment later: a server whose clock ran on while it was away (a null
// sink's does) first plays the time it missed at once, and the mix it holds goes with it.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/audio/PulsePlayer.h"

struct pa_operation;
struct pa_stream;

namespace fw::detail::audio {

class MixStream final : public PulsePlayer {
 public:
  struct Tuning {
    int aheadMs = 350;       // how far ahead of the server the mix is written
    int requestMs = 150;     // the least the server asks for at a time
    int leadMs = 2;          // a new play begins this far past where the server reads
    int corkAfterMs = 500;   // quiet this long, the stream stops (the server's graph rests)
    int closeAfterMs = 4000; // ... and this long, it goes
  };

  MixStream(PlayerContext context, Tuning tuning);
  ~MixStream() override;
  MixStream(const MixStream&) = delete;
  MixStream& operator=(const MixStream&) = delete;

  void Begin(std::vector<Plays::Start> starts) override;
  long long Settle(long long nowMs) override;
  bool Answering() const override { return asking_ != nullptr; }

 private:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;
    float gain = 1;
    long long at = 0;  // the stream's frame where it begins
    long long End() const { return at + static_cast<long long>(pcm->samples.size()); }
  };

  void Open();
  void Close();
  void AskWhereTheServerReads();
  void Place(long long readAt, long long sinkMs);
  void Write(long long from, long long to);
  void Forget(long long readAt);
  void Operate(pa_operation* op);
  static void OnState(pa_stream* s, void* self);
  static void OnWrite(pa_stream* s, std::size_t bytes, void* self);
  static void OnTiming(pa_stream* s, int success, void* self);

  PlayerContext ctx_;
  const Tuning tuning_;
  pa_stream* stream_ = nullptr;
  bool ready_ = false;
  bool failed_ = false;
  bool corked_ = false;
  pa_operation* asking_ = nullptr;     // where does the server read?
  long long askedAtMs_ = 0;            // ... asked then
  long long holdUntilMs_ = 0;          // the server was away: asked again then, not before
  long long written_ = 0;              // frames: where the stream's data ends
  long long speechEnd_ = 0;            // frame: the next word begins no sooner
  long long quietFromMs_ = 0;          // when the last play placed has been heard to its end
  std::vector<Voice> voices_;
  std::vector<Plays::Start> waiting_;  // asked of us, not placed yet
  std::vector<float> mix_;
};

}  // namespace fw::detail::audio
