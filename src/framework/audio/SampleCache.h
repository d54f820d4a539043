#pragma once
// Plays from the server's sample cache: each sound is sent once, under a name of its content,
// and started with one small message; the server mixes, starts a play at once and sleeps when
// nothing plays, so nothing is fed to it between plays. Spoken words are sent as one-off
// samples and taken out of the cache as soon as they have started. What PulseAudio gets.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/PulsePlayer.h"

struct pa_operation;
struct pa_stream;

namespace fw::detail::audio {

class SampleCache final : public PulsePlayer {
 public:
  explicit SampleCache(PlayerContext context);
  ~SampleCache() override;
  SampleCache(const SampleCache&) = delete;
  SampleCache& operator=(const SampleCache&) = delete;

  void Begin(std::vector<Plays::Start> starts) override;
  long long Settle(long long nowMs) override;
  void Drain() override;
  bool Answering() const override;

 private:
  // A sound in the server's sample cache, or on its way there.
  struct Sample {
    SampleCache* cache = nullptr;
    std::shared_ptr<const Pcm> pcm;
    std::string name;
    bool once = false;  // a spoken word: let go of once started
    pa_stream* upload = nullptr;
    std::size_t sent = 0;  // samples
    std::vector<std::int16_t> block;
    bool ready = false;
    bool failed = false;
    bool again = false;  // sent a second time: what waits for it is not asked a third time
    bool finished = false;  // all of it sent: the server holds it once it takes that in
    bool forgotten = false;  // a spoken word's removal is asked
    std::vector<Plays::Start> queued;  // waiting for the upload
  };
  // A play asked of the server, until it answers.
  struct Request {
    SampleCache* cache = nullptr;
    Plays::Start start;
    bool again = false;  // asked a second time, its sample sent again
    pa_operation* op = nullptr;
  };

  void Begin(Plays::Start start);
  void Upload(Sample& sample);
  static void DropUpload(Sample& sample);
  void PlaySample(Sample& sample, const Plays::Start& start, bool again = false);
  // A spoken word's sample the server holds, or will once it takes in the end of its upload,
  // is taken out of the cache (asked after the end, so it is there to be taken).
  void Forget(Sample& sample);
  static void Removed(pa_context* c, int success, void* self);
  static void UploadWrite(pa_stream* s, std::size_t bytes, void* self);
  static void UploadState(pa_stream* s, void* self);
  static void Played(pa_context* c, std::uint32_t index, void* self);

  PlayerContext ctx_;
  std::map<const Pcm*, std::unique_ptr<Sample>> samples_;
  std::list<Request> requests_;
  // A spoken word's removal, until the server answers (the output waits for it when it closes).
  struct Removal {
    SampleCache* cache = nullptr;
    pa_operation* op = nullptr;
  };
  std::list<Removal> removals_;
  unsigned spoken_ = 0;
  bool closing_ = false;
};

}  // namespace fw::detail::audio
