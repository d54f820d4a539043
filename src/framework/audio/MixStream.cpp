// Plays mixed into one stream of our own.
#include "framework/audio/MixStream.h"

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>
#include <utility>

namespace fw::detail::audio {

namespace {

constexpr std::size_t kFrameBytes = sizeof(float);  // 32-bit float, mono: as plays hold them
// An answer that comes this late tells of a server that was away...
constexpr long long kAwayMs = 250;
// ... and this long after it, the server has caught up with the time it missed.
constexpr long long kCatchUpMs = 150;

std::uint32_t Bytes(int ms) { return static_cast<std::uint32_t>(static_cast<long long>(ms) * kRate / 1000 * kFrameBytes); }

}  // namespace

MixStream::MixStream(PlayerContext context, Tuning tuning) : ctx_(std::move(context)), tuning_(tuning) {}

MixStream::~MixStream() { Close(); }

void MixStream::Operate(pa_operation* op) {
  if (op) pa_operation_unref(op);
}

void MixStream::Open() {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, 1};
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
  stream_ = pa_stream_new_with_proplist(ctx_.context, ctx_.prefix.c_str(), &spec, nullptr, props);
  pa_proplist_free(props);
  if (!stream_) {
    failed_ = true;
    return;
  }
  pa_stream_set_state_callback(stream_, &MixStream::OnState, this);
  pa_stream_set_write_callback(stream_, &MixStream::OnWrite, this);
  // No prebuffering: the stream plays from the first write, and the server never stops it to
  // wait for data. The server keeps `aheadMs` of the mix and asks for more `requestMs` at a
  // time: a few wake-ups a second while sounds play.
  pa_buffer_attr attr;
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = Bytes(tuning_.aheadMs);
  attr.prebuf = 0;
  attr.minreq = Bytes(tuning_.requestMs);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) failed_ = true;
}

void MixStream::Close() {
  if (asking_) {
    pa_operation_cancel(asking_);
    pa_operation_unref(asking_);
    asking_ = nullptr;
  }
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  ready_ = failed_ = corked_ = false;
  holdUntilMs_ = 0;
  written_ = speechEnd_ = 0;
  voices_.clear();
  for (const Plays::Start& start : std::exchange(waiting_, {})) ctx_.plays.Failed(start.id);
}

void MixStream::Begin(std::vector<Plays::Start> starts) {
  for (Plays::Start& start : starts) waiting_.push_back(std::move(start));
  if (!stream_) {
    Open();
    return;  // placed once the stream is ready
  }
  if (corked_) {
    Operate(pa_stream_cork(stream_, 0, nullptr, nullptr));
    corked_ = false;
  }
  if (ready_ && ctx_.clock() >= holdUntilMs_) AskWhereTheServerReads();
}

void MixStream::AskWhereTheServerReads() {
  if (asking_ || !stream_) return;
  askedAtMs_ = ctx_.clock();
  asking_ = pa_stream_update_timing_info(stream_, &MixStream::OnTiming, this);
  if (!asking_) failed_ = true;
}

void MixStream::OnState(pa_stream* s, void* self) {
  auto* mix = static_cast<MixStream*>(self);
  switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
      mix->ready_ = true;
      if (!mix->waiting_.empty()) mix->AskWhereTheServerReads();
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      mix->failed_ = true;  // closed after the callbacks
      break;
    default:
      break;
  }
}

void MixStream::OnWrite(pa_stream*, std::size_t bytes, void* self) {
  auto* mix = static_cast<MixStream*>(self);
  const auto frames = static_cast<long long>(bytes / kFrameBytes);
  if (frames > 0) mix->Write(mix->written_, mix->written_ + frames);
}

void MixStream::OnTiming(pa_stream* s, int success, void* self) {
  auto* mix = static_cast<MixStream*>(self);
  pa_operation_unref(mix->asking_);
  mix->asking_ = nullptr;
  const pa_timing_info* timing = success ? pa_stream_get_timing_info(s) : nullptr;
  if (!timing || timing->read_index_corrupt) {
    mix->failed_ = true;
    return;
  }
  const long long nowMs = mix->ctx_.clock();
  if (nowMs - mix->askedAtMs_ > kAwayMs) {
    std::erase_if(mix->waiting_, [&](const Plays::Start& start) {
      if (mix->ctx_.plays.Wanted(start.id, nowMs)) return false;
      mix->ctx_.plays.Failed(start.id);
      return true;
    });
    mix->holdUntilMs_ = nowMs + kCatchUpMs;
    return;
  }
  mix->Place(timing->read_index / static_cast<long long>(kFrameBytes),
             static_cast<long long>((timing->sink_usec + timing->transport_usec) / 1000));
}

// What waits goes just past where the server reads (a word not before the last word's end),
// and the mix is written again from there.
void MixStream::Place(long long readAt, long long sinkMs) {
  Forget(readAt);
  const long long at = readAt + static_cast<long long>(tuning_.leadMs) * kRate / 1000;
  // The server has read past the mix (it ran dry, or the stream is new): go on from there.
  written_ = std::max(written_, at);
  const long long nowMs = ctx_.clock();
  long long from = written_;
  for (const Plays::Start& start : std::exchange(waiting_, {})) {
    Voice voice{start.pcm, start.gain, start.speech ? std::max(at, speechEnd_) : at};
    if (start.speech) speechEnd_ = voice.End();
    const long long heardMs = nowMs + sinkMs + (voice.at - readAt) * 1000 / kRate;
    quietFromMs_ = std::max(quietFromMs_, heardMs + start.pcm->DurationMs());
    from = std::min(from, voice.at);
    voices_.push_back(std::move(voice));
    ctx_.plays.Started(start.id, heardMs);
  }
  if (from < written_) Write(from, written_);
}

// Plays the server has read to their end leave the mix.
void MixStream::Forget(long long readAt) {
  std::erase_if(voices_, [readAt](const Voice& v) { return v.End() <= readAt; });
}

void MixStream::Write(long long from, long long to) {
  if (!ready_ || to <= from) return;
  mix_.assign(static_cast<std::size_t>(to - from), 0.0f);
  for (const Voice& v : voices_) {
    const long long begin = std::max(from, v.at), end = std::min(to, v.End());
    const float* in = v.pcm->samples.data() + (begin - v.at);
    float* out = mix_.data() + (begin - from);
    for (long long i = 0; i < end - begin; ++i) out[i] += in[i] * v.gain;
  }
  for (float& x : mix_) x = std::clamp(x, -1.0f, 1.0f);
  if (pa_stream_write(stream_, mix_.data(), mix_.size() * kFrameBytes, nullptr,
                      static_cast<std::int64_t>(from) * static_cast<std::int64_t>(kFrameBytes), PA_SEEK_ABSOLUTE) < 0) {
    failed_ = true;
    return;
  }
  written_ = std::max(written_, to);
}

long long MixStream::Settle(long long nowMs) {
  if (failed_) Close();  // what waited failed with it; the next play opens a new one
  if (!stream_) return -1;
  if (nowMs < holdUntilMs_) return holdUntilMs_;
  if (ready_ && !waiting_.empty()) AskWhereTheServerReads();
  if (!waiting_.empty() || asking_) return -1;
  // Quiet: the server's graph may rest, then the stream goes.
  const long long corkAt = quietFromMs_ + tuning_.corkAfterMs, closeAt = quietFromMs_ + tuning_.closeAfterMs;
  if (nowMs >= closeAt) {
    Close();
    return -1;
  }
  if (!corked_ && ready_) {
    if (nowMs < corkAt) return corkAt;
    Operate(pa_stream_cork(stream_, 1, nullptr, nullptr));
    corked_ = true;
  }
  return closeAt;
}

}  // namespace fw::detail::audio
