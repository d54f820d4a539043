// Plays from the server's sample cache.
#include "framework/audio/SampleCache.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/volume.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace fw::detail::audio {

namespace {

// Samples are named by what they hold: the same sound from another start of the game takes the
// same place in the cache instead of a new one.
std::string ContentName(const std::string& prefix, const std::string& label, const Pcm& pcm) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a over the samples' bytes
  const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.samples.data());
  for (std::size_t i = 0; i < pcm.samples.size() * sizeof(float); ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return prefix + "-" + label + "-" + hex;
}

}  // namespace

SampleCache::SampleCache(PlayerContext context) : ctx_(std::move(context)) {}

SampleCache::~SampleCache() {
  for (auto& [pcm, sample] : samples_) DropUpload(*sample);
  // Unanswered plays are not answered now: their callbacks must not come.
  for (Request& request : requests_) {
    pa_operation_cancel(request.op);
    pa_operation_unref(request.op);
  }
  for (Removal& removal : removals_) {
    pa_operation_cancel(removal.op);
    pa_operation_unref(removal.op);
  }
}

void SampleCache::Begin(std::vector<Plays::Start> starts) {
  for (Plays::Start& start : starts) Begin(std::move(start));
}

void SampleCache::Begin(Plays::Start start) {
  std::unique_ptr<Sample>& sample = samples_[start.pcm.get()];
  if (!sample) {
    sample = std::make_unique<Sample>();
    sample->cache = this;
    sample->pcm = start.pcm;
    sample->once = start.speech;
    // A spoken word's sample is ours alone while it plays: named so that no other instance
    // of the game, wherever its process ids come from, can take the name meanwhile.
    sample->name = start.speech ? ctx_.prefix + "-speech-" + ctx_.instance + "-" + std::to_string(++spoken_)
                                : ContentName(ctx_.prefix, start.label, *start.pcm);
    Upload(*sample);
  }
  if (sample->ready) {
    PlaySample(*sample, start);
  } else {
    sample->queued.push_back(std::move(start));
  }
}

void SampleCache::Upload(Sample& sample) {
  sample.ready = false;
  sample.finished = false;
  sample.sent = 0;
  // 16 bits, as the game's files and the speech have them: half the server's memory.
  const pa_sample_spec format{PA_SAMPLE_S16NE, kRate, 1};
  sample.upload = pa_stream_new(ctx_.context, sample.name.c_str(), &format, nullptr);
  if (!sample.upload) {
    sample.failed = true;
    return;
  }
  pa_stream_set_state_callback(sample.upload, &SampleCache::UploadState, &sample);
  pa_stream_set_write_callback(sample.upload, &SampleCache::UploadWrite, &sample);
  if (pa_stream_connect_upload(sample.upload, sample.pcm->samples.size() * sizeof(std::int16_t)) < 0)
    sample.failed = true;
}

void SampleCache::DropUpload(Sample& sample) {
  if (!sample.upload) return;
  pa_stream_set_state_callback(sample.upload, nullptr, nullptr);
  pa_stream_set_write_callback(sample.upload, nullptr, nullptr);
  pa_stream_disconnect(sample.upload);
  pa_stream_unref(sample.upload);
  sample.upload = nullptr;
}

void SampleCache::UploadWrite(pa_stream* s, std::size_t bytes, void* self) {
  auto* sample = static_cast<Sample*>(self);
  const std::vector<float>& in = sample->pcm->samples;
  std::size_t n = std::min(bytes / sizeof(std::int16_t), in.size() - sample->sent);
  while (n > 0) {
    const std::size_t chunk = std::min<std::size_t>(n, kRate);
    sample->block.resize(chunk);
    for (std::size_t i = 0; i < chunk; ++i)
      sample->block[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[sample->sent + i], -1.0f, 1.0f) * 32767.0f));
    if (pa_stream_write(s, sample->block.data(), chunk * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      sample->failed = true;
      return;
    }
    sample->sent += chunk;
    n -= chunk;
  }
  if (sample->sent == in.size() && !sample->finished) {
    sample->block = {};
    sample->finished = pa_stream_finish_upload(s) >= 0;
  }
}

void SampleCache::UploadState(pa_stream* s, void* self) {
  auto* sample = static_cast<Sample*>(self);
  switch (pa_stream_get_state(s)) {
    case PA_STREAM_TERMINATED:  // the server holds it now
      sample->ready = true;
      break;
    case PA_STREAM_FAILED:
      sample->failed = true;
      break;
    default:
      break;
  }
}

void SampleCache::PlaySample(Sample& sample, const Plays::Start& start, bool again) {
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_MEDIA_NAME, start.label.c_str());
  Request& request = requests_.emplace_back(Request{this, start, again, nullptr});
  request.op = pa_context_play_sample_with_proplist(ctx_.context, sample.name.c_str(), nullptr,
                                                    pa_sw_volume_from_linear(start.gain), props, &SampleCache::Played,
                                                    &request);
  pa_proplist_free(props);
  if (!request.op) {
    requests_.pop_back();
    ctx_.plays.Failed(start.id);
  }
  // A spoken word plays once: the server keeps its samples while it sounds. Played or not,
  // it goes.
  if (sample.once) {
    Forget(sample);
    sample.failed = true;  // leaves the list, as a failed one does, with nothing queued
  }
}

void SampleCache::Forget(Sample& sample) {
  if (!sample.once || sample.forgotten || !(sample.finished || sample.ready)) return;
  sample.forgotten = true;
  Removal& removal = removals_.emplace_back(Removal{this, nullptr});
  removal.op = pa_context_remove_sample(ctx_.context, sample.name.c_str(), &SampleCache::Removed, &removal);
  if (!removal.op) removals_.pop_back();
}

void SampleCache::Removed(pa_context*, int, void* self) {
  // Taken out, or not there (its upload never ended): either way nothing of it is left.
  auto* removal = static_cast<Removal*>(self);
  pa_operation_unref(removal->op);
  removal->cache->removals_.remove_if([removal](const Removal& r) { return &r == removal; });
}

void SampleCache::Played(pa_context* c, std::uint32_t index, void* self) {
  auto* request = static_cast<Request*>(self);
  SampleCache& cache = *request->cache;
  const Plays::Start start = std::move(request->start);
  const bool again = request->again;
  pa_operation_unref(request->op);
  cache.requests_.remove_if([request](const Request& r) { return &r == request; });
  if (index != PA_INVALID_INDEX) {
    cache.ctx_.plays.Started(start.id, cache.ctx_.clock());
    return;
  }
  // The sample left the cache (someone took it out): it is sent again, and played once it is
  // there.
  const auto sample = cache.samples_.find(start.pcm.get());
  if (!again && !cache.closing_ && pa_context_errno(c) == PA_ERR_NOENTITY && sample != cache.samples_.end() && sample->second->ready &&
      !sample->second->once) {
    Sample& s = *sample->second;
    s.queued.push_back(start);
    s.again = true;
    cache.Upload(s);
    return;
  }
  cache.ctx_.plays.Failed(start.id);
}

// Uploads done start what waited for them; failed ones (and words played) leave.
long long SampleCache::Settle(long long) {
  for (auto it = samples_.begin(); it != samples_.end();) {
    Sample& sample = *it->second;
    if (sample.ready && sample.upload) {
      DropUpload(sample);
      const bool again = std::exchange(sample.again, false);
      for (const Plays::Start& start : std::exchange(sample.queued, {})) PlaySample(sample, start, again);
    }
    if (!sample.failed) {
      ++it;
      continue;
    }
    DropUpload(sample);
    for (const Plays::Start& start : sample.queued) ctx_.plays.Failed(start.id);
    it = samples_.erase(it);
  }
  return -1;
}

// Uploads done go, and what waited for them fails: nothing new is played while the output
// closes. A spoken word goes whole: its upload is dropped (the server lets go of one it has
// not been sent to the end), and if it was sent to the end the server is asked to take it out
// of its cache (asked after the end, so it holds it by then), whether its answer to the end
// has come or not.
void SampleCache::Drain() {
  closing_ = true;
  for (auto it = samples_.begin(); it != samples_.end();) {
    Sample& sample = *it->second;
    if (sample.once) {
      Forget(sample);
      sample.failed = true;
    }
    if (sample.ready || sample.failed) DropUpload(sample);
    if (sample.ready || sample.failed)
      for (const Plays::Start& start : std::exchange(sample.queued, {})) ctx_.plays.Failed(start.id);
    it = sample.failed ? samples_.erase(it) : std::next(it);
  }
}

// A client that leaves before PipeWire's sound server has answered a play has brought that
// server down, so the output waits for the answers (a little while) before it goes; and for
// spoken words to be taken out of the cache.
bool SampleCache::Answering() const {
  return !requests_.empty() || !removals_.empty() ||
         std::any_of(samples_.begin(), samples_.end(), [](const auto& s) { return s.second->upload != nullptr; });
}

}  // namespace fw::detail::audio
