// Plays mixed into one stream of our own.
#include "framework/audio/MixStream.h"

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace fw::detail::audio {

namespace {

constexpr std::size_t kFrameBytes = sizeof(float);  // 32-bit float, mono: as plays hold them

std::uint32_t Bytes(int ms) { return static_cast<std::uint32_t>(static_cast<long long>(ms) * kRate / 1000 * kFrameBytes); }
long long Frames(long long ms) { return ms * kRate / 1000; }

}  // namespace

// One playback stream on the server, with the plays placed on it and what the server said of
// where it reads.
class MixStream::Stream {
 public:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;
    float gain = 1;
    long long at = 0;  // the stream's frame where it begins
    long long End() const { return at + static_cast<long long>(pcm->samples.size()); }
  };

  explicit Stream(MixStream& mix) : out_(mix) {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, 1};
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    s_ = pa_stream_new_with_proplist(out_.ctx_.context, out_.ctx_.prefix.c_str(), &spec, nullptr, props);
    pa_proplist_free(props);
    if (!s_) {
      failed_ = true;
      return;
    }
    pa_stream_set_state_callback(s_, &Stream::OnState, this);
    pa_stream_set_write_callback(s_, &Stream::OnWrite, this);
    // No prebuffering: the stream plays from the first write, and the server never stops it
    // to wait for data. The server keeps `aheadMs` of the mix and asks for more `requestMs`
    // at a time: a few wake-ups a second while sounds play.
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = Bytes(out_.tuning_.aheadMs);
    attr.prebuf = 0;
    attr.minreq = Bytes(out_.tuning_.requestMs);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    // Corked until its first play is written: see MixStream::Answered.
    if (pa_stream_connect_playback(s_, nullptr, &attr, PA_STREAM_START_CORKED, nullptr, nullptr) < 0) failed_ = true;
  }

  ~Stream() {
    if (asking_) {
      pa_operation_cancel(asking_);
      pa_operation_unref(asking_);
    }
    if (s_) {
      pa_stream_set_state_callback(s_, nullptr, nullptr);
      pa_stream_set_write_callback(s_, nullptr, nullptr);
      pa_stream_disconnect(s_);
      pa_stream_unref(s_);
    }
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  bool Failed() const { return failed_; }
  bool Ready() const { return ready_; }
  bool Corked() const { return corked_; }
  bool Played() const { return played_; }
  bool Asking() const { return asking_ != nullptr; }
  long long AskedAtMs() const { return askedAtMs_; }
  // The server has not answered its creation or a question yet.
  bool Answering() const { return asking_ || (s_ && !ready_ && !failed_); }

  void Cork(bool cork) {
    if (!ready_ || cork == corked_) return;
    if (pa_operation* op = pa_stream_cork(s_, cork ? 1 : 0, nullptr, nullptr)) pa_operation_unref(op);
    corked_ = cork;
    // Where it reads is judged afresh each time it runs.
    ran_ = anchored_ = behind_ = false;
  }

  // Where does the server read? Answered through MixStream::Answered.
  void Ask(long long nowMs) {
    if (asking_ || !ready_) return;
    askedAtMs_ = nowMs;
    asking_ = pa_stream_update_timing_info(s_, &Stream::OnTiming, this);
    if (!asking_) failed_ = true;
  }

  // What waits goes just past `readAt` (a word not before the last word's end), and the mix
  // is written again from there. `readAtMs`: when what is at `readAt` is heard, on the clock
  // plays are timed by.
  void Place(long long readAt, long long readAtMs, std::vector<Plays::Start>& starts, long long& quietFromMs) {
    std::erase_if(voices_, [readAt](const Voice& v) { return v.End() <= readAt; });
    const long long at = readAt + Frames(out_.tuning_.leadMs);
    // The server has read past the mix (it ran dry, or the stream is new): go on from there.
    written_ = std::max(written_, at);
    long long from = written_;
    for (const Plays::Start& start : starts) {
      Voice voice{start.pcm, start.gain, start.speech ? std::max(at, speechEnd_) : at};
      if (start.speech) speechEnd_ = voice.End();
      // A play of a sound that would begin where the same sound begins already (the server
      // has not read on since) is that play: a stack of one sound is only louder.
      const auto same = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !start.speech && v.pcm == voice.pcm && std::abs(v.at - voice.at) < Frames(out_.tuning_.sameMs);
      });
      if (same != voices_.end()) voice = *same;
      const long long heardMs = readAtMs + (voice.at - readAt) * 1000 / kRate;
      quietFromMs = std::max(quietFromMs, heardMs + start.pcm->DurationMs());
      from = std::min(from, voice.at);
      if (same == voices_.end()) voices_.push_back(voice);
      out_.ctx_.plays.Started(start.id, heardMs);
    }
    played_ = played_ || !starts.empty();
    if (from < written_) Write(from, written_);
  }

 private:
  void Write(long long from, long long to) {
    if (!ready_ || to <= from) return;
    std::vector<float>& mix = out_.mix_;
    mix.assign(static_cast<std::size_t>(to - from), 0.0f);
    for (const Voice& v : voices_) {
      const long long begin = std::max(from, v.at), end = std::min(to, v.End());
      const float* in = v.pcm->samples.data() + (begin - v.at);
      float* out = mix.data() + (begin - from);
      for (long long i = 0; i < end - begin; ++i) out[i] += in[i] * v.gain;
    }
    for (float& x : mix) x = std::clamp(x, -1.0f, 1.0f);
    if (pa_stream_write(s_, mix.data(), mix.size() * kFrameBytes, nullptr,
                        static_cast<std::int64_t>(from) * static_cast<std::int64_t>(kFrameBytes), PA_SEEK_ABSOLUTE) < 0) {
      failed_ = true;
      return;
    }
    written_ = std::max(written_, to);
  }

  static void OnState(pa_stream* s, void* self) {
    auto* stream = static_cast<Stream*>(self);
    switch (pa_stream_get_state(s)) {
      case PA_STREAM_READY:
        stream->ready_ = true;
        if (stream == stream->out_.current_.get() && !stream->out_.waiting_.empty()) stream->out_.Run();
        break;
      case PA_STREAM_FAILED:
      case PA_STREAM_TERMINATED:
        stream->failed_ = true;  // dropped after the callbacks
        break;
      default:
        break;
    }
  }

  static void OnWrite(pa_stream*, std::size_t bytes, void* self) {
    auto* stream = static_cast<Stream*>(self);
    const auto frames = static_cast<long long>(bytes / kFrameBytes);
    if (frames > 0) stream->Write(stream->written_, stream->written_ + frames);
  }

  // A server that keeps track of the stream reads it at the pace of its own clock once it
  // runs (the first answers after an uncork may still show it waiting for its device). One
  // that was away while the stream ran answers late; one that lost track of what it read says
  // it reads behind. A corked stream reads nowhere, so it has nothing to lose track of.
  static void OnTiming(pa_stream* s, int success, void* self) {
    auto* stream = static_cast<Stream*>(self);
    pa_operation_unref(stream->asking_);
    stream->asking_ = nullptr;
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(s) : nullptr;
    if (!timing || timing->read_index_corrupt) {
      stream->failed_ = true;
      return;
    }
    const Tuning& tuning = stream->out_.tuning_;
    const long long nowMs = stream->out_.ctx_.clock();
    const long long readAt = timing->read_index / static_cast<long long>(kFrameBytes);
    const long long serverUs = static_cast<long long>(pa_timeval_load(&timing->timestamp));
    // When the server answered: by its own clock where ours and its agree, so that a game too
    // busy to read the answer at once does not count it late.
    const long long tookMs = timing->synchronized_clocks ? static_cast<long long>(timing->transport_usec / 1000)
                                                         : (nowMs - stream->askedAtMs_) / 2;
    Lost lost = Lost::No;
    if (!stream->corked_) {
      if (tookMs > tuning.awayMs) {
        lost = Lost::Away;
      } else if (!stream->ran_) {
        stream->ran_ = true;
        stream->anchorRead_ = readAt, stream->anchorUs_ = serverUs;
      } else if (!stream->anchored_) {
        if (readAt != stream->anchorRead_) {
          stream->anchored_ = true;
          stream->anchorRead_ = readAt, stream->anchorUs_ = serverUs;
        } else if (serverUs - stream->anchorUs_ > tuning.stuckMs * 1000LL) {
          lost = Lost::Behind;
        }
      } else {
        // A device's clock may stray from the system's by a little: a millisecond a second.
        // And the server may be late to count what it read (it counts a device's period at a
        // time, when it gets to it): it is lost only when the next answer is behind too.
        const long long elapsedUs = serverUs - stream->anchorUs_;
        const long long behind = elapsedUs * kRate / 1'000'000 - (readAt - stream->anchorRead_);
        const bool behindNow = behind > Frames(tuning.behindMs) + elapsedUs * kRate / 1'000'000'000;
        if (behindNow && stream->behind_) lost = Lost::Behind;
        stream->behind_ = behindNow;
      }
    }
    // A corked stream begins to read at `readAt` when it is uncorked, now.
    const long long readAtMs = stream->corked_ ? nowMs : std::min(nowMs, stream->askedAtMs_ + tookMs);
    stream->out_.Answered(*stream, readAt, readAtMs + static_cast<long long>(timing->sink_usec / 1000), lost);
  }

  MixStream& out_;
  pa_stream* s_ = nullptr;
  bool ready_ = false;
  bool failed_ = false;
  bool corked_ = true;
  bool played_ = false;
  pa_operation* asking_ = nullptr;
  long long askedAtMs_ = 0;
  // Since it last began to run: it was answered once (ran_) and then seen to read on from
  // there (anchored_); where it read then, and the server's clock then (µs).
  bool ran_ = false;
  bool anchored_ = false;
  bool behind_ = false;  // the last answer was behind
  long long anchorRead_ = 0;
  long long anchorUs_ = 0;
  long long written_ = 0;    // frames: where the stream's data ends
  long long speechEnd_ = 0;  // frame: the next word begins no sooner
  std::vector<Voice> voices_;
};

// A server that answers opens our stream at once, corked: the first sound then only uncorks it.
MixStream::MixStream(PlayerContext context, Tuning tuning)
    : ctx_(std::move(context)), tuning_(tuning), current_(Open()) {}

MixStream::~MixStream() {
  current_.reset();
  spare_.reset();
  for (const Plays::Start& start : std::exchange(waiting_, {})) ctx_.plays.Failed(start.id);
}

std::unique_ptr<MixStream::Stream> MixStream::Open() { return std::make_unique<Stream>(*this); }

bool MixStream::Answering() const {
  return (current_ && current_->Answering()) || (spare_ && spare_->Answering());
}

void MixStream::Begin(std::vector<Plays::Start> starts) {
  for (Plays::Start& start : starts) waiting_.push_back(std::move(start));
  if (!current_) current_ = spare_ ? std::move(spare_) : Open();
  if (!spare_) spare_ = Open();
  Run();
}

void MixStream::Run() {
  if (current_->Ready()) current_->Ask(ctx_.clock());  // else once it is (Stream::OnState)
}

void MixStream::Swap() {
  const long long nowMs = ctx_.clock();
  swappedAtMs_ = nowMs;
  // What the old stream held goes with it.
  DropLate(nowMs);
  current_ = spare_ ? std::move(spare_) : Open();
  spare_ = Open();
  if (!waiting_.empty()) Run();
}

void MixStream::Answered(Stream& stream, long long readAt, long long readAtMs, Lost lost) {
  if (&stream != current_.get()) return;
  const long long nowMs = ctx_.clock();
  // One that was away is swapped each time; one that reads behind at most so often, as that
  // may be the way of its device.
  if (lost == Lost::Away || (lost == Lost::Behind && (swappedAtMs_ < 0 || nowMs - swappedAtMs_ >= tuning_.swapEveryMs))) {
    Swap();
    return;
  }
  DropLate(nowMs);
  if (waiting_.empty()) return;
  // A corked stream reads nowhere: what is written now is where it begins to read once it
  // runs. Uncorked first, it would read on (a device's period at once) while the question and
  // the write went to and fro, and a new play's start would be behind it.
  std::vector<Plays::Start> starts = std::exchange(waiting_, {});
  current_->Place(readAt, readAtMs, starts, quietFromMs_);
  current_->Cork(false);
}

void MixStream::DropLate(long long nowMs) {
  std::erase_if(waiting_, [&](const Plays::Start& start) {
    if (ctx_.plays.Wanted(start.id, nowMs)) return false;
    ctx_.plays.Failed(start.id);
    return true;
  });
}

long long MixStream::Settle(long long nowMs) {
  // A stream the server ended or refused goes; what waited for it fails with it, and the
  // next play opens another.
  if (spare_ && spare_->Failed()) spare_.reset();
  if (current_ && current_->Failed()) {
    current_.reset();
    for (const Plays::Start& start : std::exchange(waiting_, {})) ctx_.plays.Failed(start.id);
  }
  if (!current_) return -1;
  if (!waiting_.empty()) {
    Run();
    return -1;
  }
  if (!current_->Ready() || current_->Asking()) return -1;
  const long long corkAt = quietFromMs_ + tuning_.corkAfterMs;
  if (!current_->Corked()) {
    if (nowMs >= corkAt) {
      current_->Cork(true);
    } else {
      // While it runs, the server is asked now and then whether it still reads it.
      const long long checkAt = current_->AskedAtMs() + tuning_.checkEveryMs;
      if (nowMs < checkAt) return std::min(checkAt, corkAt);
      current_->Ask(nowMs);
      return -1;
    }
  }
  // Quiet: one that played makes way for a fresh one (the spare, if there is one), and the
  // server keeps one stream of ours while the game rests.
  if (!current_->Played() && !spare_) return -1;
  const long long renewAt = quietFromMs_ + tuning_.renewAfterMs;
  if (nowMs < renewAt) return renewAt;
  if (current_->Played()) current_ = spare_ ? std::move(spare_) : Open();
  spare_.reset();
  return -1;
}

}  // namespace fw::detail::audio
