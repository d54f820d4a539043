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
long long FramesIn(long long ms) { return ms * kRate / 1000; }

}  // namespace

// A play on a stream: its samples from `skip` on begin at the stream's frame `at`, and are
// heard from `heardMs`.
struct MixStream::Voice {
  std::shared_ptr<const Pcm> pcm;
  float gain = 1;
  bool speech = false;
  long long skip = 0;
  long long at = 0;
  long long heardMs = 0;
  long long Frames() const { return static_cast<long long>(pcm->samples.size()) - skip; }
  long long End() const { return at + Frames(); }
};

// One playback stream on the server, with the plays placed on it and what the server's
// answers tell of it.
class MixStream::Stream {
 public:
  explicit Stream(MixStream& out) : out_(out), watch_(out.tuning_.watch) {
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
      if (ready_) pa_stream_disconnect(s_);
      pa_stream_unref(s_);
    }
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  bool Failed() const { return failed_; }
  bool Ready() const { return ready_; }
  // The server has made it, or never will: it can go.
  bool Made() const { return ready_ || failed_; }
  bool Corked() const { return corked_; }
  bool Lost() const { return lost_; }
  bool Asking() const { return asking_ != nullptr; }
  int Placings() const { return placings_; }
  long long AskedAtMs() const { return askedAtMs_; }
  // The server has not answered its creation or a question yet.
  bool Answering() const { return asking_ || !Made(); }

  void Cork(bool cork) {
    if (!ready_ || cork == corked_) return;
    if (pa_operation* op = pa_stream_cork(s_, cork ? 1 : 0, nullptr, nullptr)) pa_operation_unref(op);
    corked_ = cork;
    if (cork) watch_.Stopped();
    else watch_.Ran();
  }

  // Where does the server read? Answered through MixStream::Answered.
  void Ask(long long nowMs) {
    if (asking_ || !ready_) return;
    askedAtMs_ = nowMs;
    asking_ = pa_stream_update_timing_info(s_, &Stream::OnTiming, this);
    if (!asking_) failed_ = true;
  }

  // What waits, and what a lost stream still had to sound, goes just past `readAt` (a word
  // not before the last word's end), and the mix is written again from there. `readAtMs`:
  // when what is at `readAt` is heard.
  void Place(long long readAt, long long readAtMs, const std::vector<Plays::Start>& starts,
             const std::vector<Voice>& carried) {
    std::erase_if(voices_, [readAt](const Voice& v) { return v.End() <= readAt; });
    ++placings_;
    const long long at = readAt + FramesIn(out_.tuning_.leadMs);
    // The server has read past the mix (it ran dry, or the stream is new): go on from there.
    written_ = std::max(written_, at);
    long long from = written_;
    const auto add = [&](Voice voice) {
      voice.at = voice.speech ? std::max(at, speechEnd_) : at;
      if (voice.speech) speechEnd_ = voice.End();
      voice.heardMs = readAtMs + (voice.at - readAt) * 1000 / kRate;
      out_.quietFromMs_ = std::max(out_.quietFromMs_, voice.heardMs + voice.Frames() * 1000 / kRate);
      from = std::min(from, voice.at);
      voices_.push_back(std::move(voice));
      return voices_.back().heardMs;
    };
    for (const Voice& voice : carried) add(voice);
    for (const Plays::Start& start : starts) {
      // A play of a sound that would begin where the same sound begins already (the server
      // has not read on since) is that play: a stack of one sound is only louder.
      const auto same = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !start.speech && v.pcm == start.pcm && v.skip == 0 && std::abs(v.at - at) < FramesIn(out_.tuning_.sameMs);
      });
      const bool merged = same != voices_.end();
      const long long heardMs = merged ? same->heardMs : add(Voice{start.pcm, start.gain, start.speech, 0, 0, 0});
      const long long placedAt = merged ? same->at : voices_.back().at;
      out_.ctx_.plays.Started(start.id, heardMs, (placedAt - readAt) * 1000 / kRate);
    }
    if (from < written_) Write(from, written_);
  }

  // What it still has to sound from `nowMs` on, at least `atLeastMs` of each, to be placed
  // on another stream.
  std::vector<Voice> Sounding(long long nowMs, long long atLeastMs) const {
    std::vector<Voice> left;
    for (Voice v : voices_) {
      const long long heardFor = std::max(0LL, nowMs - v.heardMs);
      if (v.Frames() - FramesIn(heardFor) < FramesIn(atLeastMs)) continue;
      v.skip += FramesIn(heardFor);
      left.push_back(std::move(v));
    }
    return left;
  }

 private:
  void Write(long long from, long long to) {
    if (!ready_ || to <= from) return;
    std::vector<float>& mix = out_.mix_;
    mix.assign(static_cast<std::size_t>(to - from), 0.0f);
    for (const Voice& v : voices_) {
      const long long begin = std::max(from, v.at), end = std::min(to, v.End());
      const float* in = v.pcm->samples.data() + v.skip + (begin - v.at);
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
        if (stream == stream->out_.current_.get() && stream->out_.HasWork()) stream->out_.Run();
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

  static void OnTiming(pa_stream* s, int success, void* self) {
    auto* stream = static_cast<Stream*>(self);
    pa_operation_unref(stream->asking_);
    stream->asking_ = nullptr;
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(s) : nullptr;
    if (!timing || timing->read_index_corrupt) {
      stream->failed_ = true;
      return;
    }
    const long long nowMs = stream->out_.ctx_.clock();
    const long long readAt = timing->read_index / static_cast<long long>(kFrameBytes);
    // When the server answered: by its own clock where ours and its agree, so that a game too
    // busy to read the answer at once does not count it late.
    const long long tookMs = timing->synchronized_clocks ? static_cast<long long>(timing->transport_usec / 1000)
                                                         : (nowMs - stream->askedAtMs_) / 2;
    const ReadWatch::Verdict verdict =
        stream->watch_.Answered(readAt, static_cast<long long>(pa_timeval_load(&timing->timestamp)), tookMs);
    if (verdict != ReadWatch::Verdict::Fine) stream->lost_ = true;
    // A corked stream begins to read at `readAt` when it is uncorked, now.
    const long long readAtMs = stream->corked_ ? nowMs : std::min(nowMs, stream->askedAtMs_ + tookMs);
    stream->out_.Answered(*stream, readAt, readAtMs + static_cast<long long>(timing->sink_usec / 1000), verdict);
  }

  MixStream& out_;
  ReadWatch watch_;
  pa_stream* s_ = nullptr;
  bool ready_ = false;
  bool failed_ = false;
  bool corked_ = true;
  bool lost_ = false;  // the server lost count of it
  pa_operation* asking_ = nullptr;
  long long askedAtMs_ = 0;
  long long written_ = 0;    // frames: where the stream's data ends
  long long speechEnd_ = 0;  // frame: the next word begins no sooner
  int placings_ = 0;         // how often plays were placed on it
  std::vector<Voice> voices_;
};

// A server that answers opens our stream at once, corked: the output starts with a sound.
MixStream::MixStream(PlayerContext context, Tuning tuning)
    : ctx_(std::move(context)), tuning_(tuning), current_(Open()), swapGapMs_(tuning.swapEveryMs) {}

MixStream::~MixStream() {
  current_.reset();
  spare_.reset();
  retiring_.clear();
  for (const Plays::Start& start : std::exchange(waiting_, {})) ctx_.plays.Failed(start.id);
}

std::unique_ptr<MixStream::Stream> MixStream::Open() { return std::make_unique<Stream>(*this); }

void MixStream::Retire(std::unique_ptr<Stream> stream) {
  if (stream && !stream->Made()) retiring_.push_back(std::move(stream));
}

bool MixStream::Answering() const {
  const auto answering = [](const std::unique_ptr<Stream>& s) { return s && s->Answering(); };
  return answering(current_) || answering(spare_) || std::any_of(retiring_.begin(), retiring_.end(), answering);
}

void MixStream::Begin(std::vector<Plays::Start> starts) {
  for (Plays::Start& start : starts) waiting_.push_back(std::move(start));
  if (!current_) current_ = spare_ ? std::move(spare_) : Open();
  Run();
}

bool MixStream::HasWork() const { return !waiting_.empty() || !carried_.empty(); }

void MixStream::Run() {
  if (!closing_ && current_->Ready()) current_->Ask(ctx_.clock());  // else once it is (Stream::OnState)
}

void MixStream::Swap() {
  const long long nowMs = ctx_.clock();
  // Swaps that come close after each other come further apart, so that a server that keeps
  // losing count is not handed a new stream every second.
  swapGapMs_ = lastSwapMs_ >= 0 && nowMs - lastSwapMs_ < tuning_.swapsApartMs ? std::min(2 * swapGapMs_, static_cast<long long>(tuning_.swapAtMostMs))
                                                                              : tuning_.swapEveryMs;
  lastSwapMs_ = nowMs;
  nextSwapMs_ = nowMs + swapGapMs_;
  for (Voice& voice : current_->Sounding(nowMs, tuning_.carryAtLeastMs)) carried_.push_back(std::move(voice));
  Retire(std::exchange(current_, spare_ ? std::move(spare_) : Open()));
  DropLate(nowMs);
  if (HasWork()) Run();
}

void MixStream::Answered(Stream& stream, long long readAt, long long readAtMs, ReadWatch::Verdict) {
  if (&stream != current_.get() || closing_) return;
  const long long nowMs = ctx_.clock();
  if (stream.Lost() && nowMs >= nextSwapMs_) {
    Swap();
    return;
  }
  DropLate(nowMs);
  if (!HasWork()) return;
  // A corked stream reads nowhere: what is written now is where it begins to read once it
  // runs. Uncorked first, it would read on (a device's period at once) while the question and
  // the write went to and fro, and a new play's start would be behind it.
  current_->Place(readAt, readAtMs, std::exchange(waiting_, {}), std::exchange(carried_, {}));
  current_->Cork(false);
  // A spare for when the server loses count of this one, made once plays go on: not for a
  // lone sound (the start screen's), as the server keeps part of every stream's memory after
  // the stream goes.
  if (!spare_ && current_->Placings() > 1) spare_ = Open();
}

void MixStream::DropLate(long long nowMs) {
  std::erase_if(waiting_, [&](const Plays::Start& start) {
    if (ctx_.plays.Wanted(start.id, nowMs)) return false;
    ctx_.plays.Failed(start.id);
    return true;
  });
}

long long MixStream::Settle(long long nowMs) {
  std::erase_if(retiring_, [](const std::unique_ptr<Stream>& s) { return s->Made(); });
  if (spare_ && spare_->Failed()) spare_.reset();
  // A stream the server ended or refused goes; the spare takes its place, or what waited
  // fails with it and the next play opens another.
  if (current_ && current_->Failed()) {
    current_ = std::move(spare_);
    carried_.clear();
    if (!current_)
      for (const Plays::Start& start : std::exchange(waiting_, {})) ctx_.plays.Failed(start.id);
  }
  // The player is back after a while: a stream for the sound that may follow.
  const long long attendedMs = ctx_.attended ? ctx_.attended() : -1;
  if (!current_ && !closing_ && nowMs - attendedMs < tuning_.keepMs) current_ = Open();
  if (!current_) return -1;
  if (HasWork()) {
    Run();
    return -1;
  }
  if (!current_->Ready() || current_->Asking()) return -1;
  if (current_->Lost()) {
    if (nowMs < nextSwapMs_) return nextSwapMs_;
    Swap();
    return -1;
  }
  const long long corkAt = quietFromMs_ + tuning_.corkAfterMs;
  if (!current_->Corked()) {
    // While it runs, the server is asked now and then whether it still reads it; once it is
    // corked, how its run ended.
    if (nowMs >= corkAt) {
      current_->Cork(true);
      current_->Ask(nowMs);
      return -1;
    }
    const long long checkAt = current_->AskedAtMs() + tuning_.checkEveryMs;
    if (nowMs < checkAt) return std::min(checkAt, corkAt);
    current_->Ask(nowMs);
    return -1;
  }
  // Quiet: the spare goes, and once the player is gone too, the stream.
  const long long spareUntil = quietFromMs_ + tuning_.spareForMs;
  if (spare_ && nowMs >= spareUntil) Retire(std::move(spare_));
  const long long keepUntil = std::max(quietFromMs_, attendedMs) + tuning_.keepMs;
  if (nowMs >= keepUntil) {
    Retire(std::move(current_));
    Retire(std::move(spare_));
    return -1;
  }
  return spare_ ? std::min(spareUntil, keepUntil) : keepUntil;
}

void MixStream::Drain() {
  closing_ = true;
  std::erase_if(retiring_, [](const std::unique_ptr<Stream>& s) { return s->Made(); });
}

}  // namespace fw::detail::audio
