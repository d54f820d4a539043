// The stream to the sound server through libpulse, on a main loop that our own thread turns.
// Why not Qt Multimedia's audio sink: its PulseAudio back-end keeps client threads of its own
// that live until the program's static objects are destroyed, and ending the program while
// they still read the server's socket aborts it now and then. Here the loop, the context and
// the stream are ours, and all of them are gone before the output's destructor returns.
#include "framework/audio/PulseOutput.h"

#include <pthread.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace fw::detail::audio {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

// The thread's side: the context and stream of one connection, and when to try again.
struct PulseOutput::Connection {
  PulseOutput& out;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  bool failed = false;  // the server said no or went away: torn down after the callbacks
  bool restDue = false;  // quiet for long enough: the stream goes after the callbacks
  bool fresh = false;    // the stream has been written nothing yet
  Clock::time_point busyAt;  // when the mixer last had something to play
  Clock::time_point nextTry = Clock::now();
  Clock::time_point giveUpAt;  // while connecting
  std::vector<float> block;

  explicit Connection(PulseOutput& o) : out(o) {}

  void Try() {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, out.options_.appName.c_str());
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    context = pa_context_new_with_proplist(pa_mainloop_get_api(out.loop_), out.options_.appName.c_str(), props);
    pa_proplist_free(props);
    giveUpAt = Clock::now() + std::chrono::milliseconds(out.options_.connectTimeoutMs);
    if (!context) {
      failed = true;
      return;
    }
    pa_context_set_state_callback(context, &Connection::ContextState, this);
    // The game only looks for a server, never starts one: the desktop session runs it, and a
    // try every second must not start a daemon every second where none is wanted.
    const char* server = out.options_.server.empty() ? nullptr : out.options_.server.c_str();
    if (pa_context_connect(context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) failed = true;
  }

  void OpenStream() {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
    stream = pa_stream_new(context, "Sounds and speech", &format, nullptr);
    if (!stream) {
      failed = true;
      return;
    }
    pa_stream_set_state_callback(stream, &Connection::StreamState, this);
    pa_stream_set_write_callback(stream, &Connection::Write, this);
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(out.options_.latencyMs) * 1000, &format));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                      PA_STREAM_AUTO_TIMING_UPDATE);
    fresh = true;
    busyAt = Clock::now();
    out.resting_ = false;
    if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) failed = true;
  }

  void CloseStream() {
    if (stream) {
      pa_stream_set_state_callback(stream, nullptr, nullptr);
      pa_stream_set_write_callback(stream, nullptr, nullptr);
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
      stream = nullptr;
    }
    restDue = false;
    out.resting_ = true;
  }

  void Close() {
    CloseStream();
    if (context) {
      pa_context_set_state_callback(context, nullptr, nullptr);
      pa_context_disconnect(context);
      pa_context_unref(context);
      context = nullptr;
    }
  }

  // Writes the mixer's next samples, as many bytes as the server asks for, timed by when it
  // will play them. Quiet for long enough, the stream is to go.
  void Feed(std::size_t bytes) {
    if (out.Busy()) busyAt = Clock::now();
    // A new stream holds nothing yet: its first samples are heard after the sink's own delay.
    long long delayMs = fresh ? 0 : out.options_.latencyMs;
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream, &latency, &negative) == 0) delayMs = negative ? 0 : static_cast<long long>(latency / 1000);
    fresh = false;
    const long long now = out.clock_();
    while (bytes >= sizeof(float)) {
      const std::size_t frames = std::min<std::size_t>(bytes / sizeof(float), kRate / 10);
      block.resize(frames);
      out.mixer_.Mix(block.data(), frames, now, now + delayMs);
      if (pa_stream_write(stream, block.data(), frames * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        failed = true;
        return;
      }
      bytes -= frames * sizeof(float);
      delayMs += static_cast<long long>(frames) * 1000 / kRate;
    }
    if (Clock::now() - busyAt >= std::chrono::milliseconds(out.options_.restAfterMs)) restDue = true;
  }

  // After each turn of the loop: a failed connection goes, and the next try is due later; a
  // play asked for wakes a resting stream.
  void Settle() {
    if (context && out.state_ != State::On && Clock::now() >= giveUpAt) failed = true;
    if (failed) {
      failed = false;
      Close();
      nextTry = Clock::now() + std::chrono::milliseconds(out.options_.retryMs);
      out.SetState(State::Off);
      return;
    }
    // Quiet for long enough: the stream goes, so the server's sink is fed nothing and may go
    // idle (a corked stream would still hold it to our short latency); a play brings a new one.
    if (restDue && !out.Busy()) CloseStream();
    restDue = false;
    if (out.woken_.exchange(false) && !stream && out.state_ == State::On && out.Busy()) OpenStream();
  }

  // How long the loop may sleep: until the next try, or until a slow server is given up;
  // with a stream, until the server or a play wakes it.
  int TimeoutUs() const {
    const bool waiting = !context || out.state_ != State::On;
    if (!waiting) return -1;
    const auto until = context ? giveUpAt : nextTry;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(us, 0, 60'000'000));
  }

  static void ContextState(pa_context* c, void* self) {
    auto* conn = static_cast<Connection*>(self);
    switch (pa_context_get_state(c)) {
      case PA_CONTEXT_READY:
        conn->out.SetState(State::On);
        // Plays asked for while connecting wait in the mixer.
        if (!conn->stream && conn->out.Busy()) conn->OpenStream();
        break;
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        conn->failed = true;
        break;
      default:
        break;
    }
  }

  static void StreamState(pa_stream* s, void* self) {
    auto* conn = static_cast<Connection*>(self);
    switch (pa_stream_get_state(s)) {
      case PA_STREAM_FAILED:
      case PA_STREAM_TERMINATED:
        conn->failed = true;
        break;
      default:
        break;
    }
  }

  // The server asks for more.
  static void Write(pa_stream*, std::size_t bytes, void* self) { static_cast<Connection*>(self)->Feed(bytes); }
};

PulseOutput::PulseOutput(Mixer& mixer, std::function<long long()> clock, std::function<void(State)> onState,
                         Options options, std::function<bool()> pending)
    : mixer_(mixer),
      clock_(std::move(clock)),
      onState_(std::move(onState)),
      options_(std::move(options)),
      pending_(std::move(pending)) {
  loop_ = pa_mainloop_new();
  if (!loop_) {
    SetState(State::Off);
    return;
  }
  mixer_.SetOnPlay([this] { Wake(); });
  thread_ = std::thread([this] { Run(); });
  pthread_setname_np(thread_.native_handle(), options_.threadName.substr(0, 15).c_str());
}

PulseOutput::~PulseOutput() {
  mixer_.SetOnPlay({});
  stopping_ = true;
  if (loop_) pa_mainloop_wakeup(loop_);
  if (thread_.joinable()) thread_.join();
  if (loop_) pa_mainloop_free(loop_);
}

void PulseOutput::Wake() {
  woken_ = true;
  if (loop_) pa_mainloop_wakeup(loop_);
}

bool PulseOutput::Busy() const { return !mixer_.Idle() || (pending_ && pending_()); }

void PulseOutput::SetState(State state) {
  if (state_.exchange(state) != state && onState_) onState_(state);
}

void PulseOutput::Run() {
  Connection conn(*this);
  while (!stopping_) {
    if (!conn.context && Clock::now() >= conn.nextTry) conn.Try();
    conn.Settle();
    if (pa_mainloop_prepare(loop_, conn.TimeoutUs()) < 0 || pa_mainloop_poll(loop_) < 0 ||
        pa_mainloop_dispatch(loop_) < 0)
      break;
    conn.Settle();
  }
  conn.Close();
  // The loop itself failed: the game stays silent rather than queue plays nobody mixes.
  if (!stopping_) SetState(State::Off);
}

}  // namespace fw::detail::audio
