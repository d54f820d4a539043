// The sound server through libpulse, on a main loop that our own thread turns.
//
// Why the server's sample cache, not a stream of our own mix: a stream must be fed all the
// time it is open, and a key's sound must follow the key, so its buffer has to be short; the
// server then wakes its sink and us many times a second for as long as the game is open or a
// sound plays. A sample is sent once and played with one small message; the server starts it at
// once, mixes it, and sleeps when nothing plays. Spoken words are sent as samples too, and let
// go once started.
//
// Why not Qt Multimedia: its PulseAudio back-end keeps client threads of its own that live
// until the program's static objects are destroyed, and ending the program while they still
// read the server's socket aborts it now and then. Here the loop and the context are ours, and
// both are gone before the output's destructor returns.
#include "framework/audio/PulseOutput.h"

#include <pthread.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/volume.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fw::detail::audio {

namespace {

using Clock = std::chrono::steady_clock;

void Done(pa_operation* op) {
  if (op) pa_operation_unref(op);
}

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

// The thread's side: the context of one connection, the samples the server holds for it, and
// when to try again.
struct PulseOutput::Connection {
  // A sound in the server's sample cache, or on its way there.
  struct Sample {
    std::shared_ptr<const Pcm> pcm;
    std::string name;
    bool once = false;  // a spoken word: let go of once started
    pa_stream* upload = nullptr;
    std::size_t sent = 0;  // samples
    std::vector<std::int16_t> block;
    bool ready = false;
    bool failed = false;
    bool again = false;  // sent a second time: what waits for it is not asked a third time
    std::vector<Plays::Start> queued;  // waiting for the upload
  };
  // A play asked of the server, until it answers.
  struct Request {
    Connection* conn;
    Plays::Start start;
    bool again = false;  // asked a second time, its sample sent again
  };

  PulseOutput& out;
  pa_context* context = nullptr;
  bool failed = false;  // the server said no or went away: torn down after the callbacks
  Clock::time_point nextTry = Clock::now();
  Clock::time_point giveUpAt;  // while connecting
  std::map<const Pcm*, std::unique_ptr<Sample>> samples;
  std::list<Request> requests;
  unsigned spoken = 0;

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

  void Close() {
    for (auto& [pcm, sample] : samples) DropUpload(*sample);
    if (context) {
      pa_context_set_state_callback(context, nullptr, nullptr);
      pa_context_disconnect(context);
      pa_context_unref(context);
      context = nullptr;
    }
    // Their operations went with the context: their answers never come.
    samples.clear();
    requests.clear();
  }

  bool Ready() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }

  // --- samples -------------------------------------------------------------------------------

  void Begin(Plays::Start start) {
    std::unique_ptr<Sample>& sample = samples[start.pcm.get()];
    if (!sample) {
      sample = std::make_unique<Sample>();
      sample->pcm = start.pcm;
      sample->once = start.speech;
      sample->name = start.speech ? out.options_.samplePrefix + "-" + std::to_string(getpid()) + "-speech-" +
                                        std::to_string(++spoken)
                                  : ContentName(out.options_.samplePrefix, start.label, *start.pcm);
      Upload(*sample);
    }
    if (sample->ready) {
      PlaySample(*sample, start);
    } else {
      sample->queued.push_back(std::move(start));
    }
  }

  void Upload(Sample& sample) {
    sample.ready = false;
    sample.sent = 0;
    // 16 bits, as the game's files and the speech have them: half the server's memory.
    const pa_sample_spec format{PA_SAMPLE_S16NE, kRate, 1};
    sample.upload = pa_stream_new(context, sample.name.c_str(), &format, nullptr);
    if (!sample.upload) {
      sample.failed = true;
      return;
    }
    pa_stream_set_state_callback(sample.upload, &Connection::UploadState, &sample);
    pa_stream_set_write_callback(sample.upload, &Connection::UploadWrite, &sample);
    if (pa_stream_connect_upload(sample.upload, sample.pcm->samples.size() * sizeof(std::int16_t)) < 0)
      sample.failed = true;
  }

  static void DropUpload(Sample& sample) {
    if (!sample.upload) return;
    pa_stream_set_state_callback(sample.upload, nullptr, nullptr);
    pa_stream_set_write_callback(sample.upload, nullptr, nullptr);
    pa_stream_disconnect(sample.upload);
    pa_stream_unref(sample.upload);
    sample.upload = nullptr;
  }

  static void UploadWrite(pa_stream* s, std::size_t bytes, void* self) {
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
    if (sample->sent == in.size()) {
      sample->block = {};
      pa_stream_finish_upload(s);
    }
  }

  static void UploadState(pa_stream* s, void* self) {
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

  void PlaySample(Sample& sample, const Plays::Start& start, bool again = false) {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, start.label.c_str());
    Request& request = requests.emplace_back(Request{this, start, again});
    pa_operation* op = pa_context_play_sample_with_proplist(context, sample.name.c_str(), nullptr,
                                                           pa_sw_volume_from_linear(start.gain), props,
                                                           &Connection::Played, &request);
    pa_proplist_free(props);
    if (!op) {
      requests.pop_back();
      out.plays_.Failed(start.id);
      return;
    }
    pa_operation_unref(op);
    // A spoken word plays once: the server keeps its samples while it sounds.
    if (sample.once) {
      Done(pa_context_remove_sample(context, sample.name.c_str(), nullptr, nullptr));
      sample.failed = true;  // leaves the list, as a failed one does, with nothing queued
    }
  }

  static void Played(pa_context*, std::uint32_t index, void* self) {
    auto* request = static_cast<Request*>(self);
    Connection& conn = *request->conn;
    const Plays::Start start = std::move(request->start);
    const bool again = request->again;
    conn.requests.remove_if([request](const Request& r) { return &r == request; });
    if (index != PA_INVALID_INDEX) {
      conn.out.plays_.Started(start.id, conn.out.clock_());
      return;
    }
    // The sample left the cache (someone took it out): it is sent again, and played once it is
    // there.
    const auto sample = conn.samples.find(start.pcm.get());
    if (!again && pa_context_errno(conn.context) == PA_ERR_NOENTITY && sample != conn.samples.end() &&
        sample->second->ready && !sample->second->once) {
      Sample& s = *sample->second;
      s.queued.push_back(start);
      s.again = true;
      conn.Upload(s);
      return;
    }
    conn.out.plays_.Failed(start.id);
  }

  // Uploads done start what waited for them; failed ones (and words played) leave.
  void SettleSamples() {
    for (auto it = samples.begin(); it != samples.end();) {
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
      for (const Plays::Start& start : sample.queued) out.plays_.Failed(start.id);
      it = samples.erase(it);
    }
  }

  // Something asked of the server is not answered yet: a play, or a sample on its way. A client
  // that leaves before PipeWire's sound server has answered a play has brought that server
  // down, so the output waits for the answers (a little while) before it goes.
  bool Answering() const {
    return Ready() && (!requests.empty() || std::any_of(samples.begin(), samples.end(), [](const auto& s) {
                         return s.second->upload != nullptr;
                       }));
  }

  // --- the loop ------------------------------------------------------------------------------

  // After each turn of the loop: a failed connection goes, and the next try is due later; plays
  // asked for go to the server. Returns how long the loop may sleep (-1: until woken).
  int Settle() {
    if (context && out.state_ != State::On && Clock::now() >= giveUpAt) failed = true;
    if (failed) {
      failed = false;
      Close();
      nextTry = Clock::now() + std::chrono::milliseconds(out.options_.retryMs);
      out.SetState(State::Off);
    }
    if (Ready()) {
      for (Plays::Start& start : out.plays_.TakeWaiting(out.clock_())) Begin(std::move(start));
      SettleSamples();
    }
    // Wake for the next end someone waits for, a try, or a slow server given up.
    long long waitMs = -1;
    const long long nowMs = out.clock_();
    const long long end = out.plays_.Settle(nowMs);
    if (end >= 0) waitMs = std::max(0LL, end - nowMs);
    if (!context || out.state_ != State::On) {
      const auto until = context ? giveUpAt : nextTry;
      const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      waitMs = waitMs < 0 ? std::max(0LL, ms) : std::min(waitMs, std::max(0LL, ms));
    }
    if (waitMs < 0) return -1;
    return static_cast<int>(std::min<long long>(waitMs, 60'000) * 1000);
  }

  static void ContextState(pa_context* c, void* self) {
    auto* conn = static_cast<Connection*>(self);
    switch (pa_context_get_state(c)) {
      case PA_CONTEXT_READY:
        conn->out.SetState(State::On);
        break;
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        conn->failed = true;
        break;
      default:
        break;
    }
  }
};

PulseOutput::PulseOutput(Plays& plays, std::function<long long()> clock, std::function<void(State)> onState,
                         Options options)
    : plays_(plays), clock_(std::move(clock)), onState_(std::move(onState)), options_(std::move(options)) {
  loop_ = pa_mainloop_new();
  if (!loop_) {
    SetState(State::Off);
    return;
  }
  plays_.SetOnAsked([this] { Wake(); });
  thread_ = std::thread([this] { Run(); });
  pthread_setname_np(thread_.native_handle(), options_.threadName.substr(0, 15).c_str());
}

PulseOutput::~PulseOutput() {
  plays_.SetOnAsked({});
  stopping_ = true;
  if (loop_) pa_mainloop_wakeup(loop_);
  if (thread_.joinable()) thread_.join();
  if (loop_) pa_mainloop_free(loop_);
}

void PulseOutput::Wake() {
  if (loop_) pa_mainloop_wakeup(loop_);
}

void PulseOutput::SetState(State state) {
  if (state_.exchange(state) != state && onState_) onState_(state);
}

void PulseOutput::Run() {
  Connection conn(*this);
  while (!stopping_) {
    if (!conn.context && Clock::now() >= conn.nextTry) conn.Try();
    const int timeoutUs = conn.Settle();
    if (pa_mainloop_prepare(loop_, timeoutUs) < 0 || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
      break;
  }
  const auto until = Clock::now() + std::chrono::milliseconds(options_.closeWaitMs);
  while (stopping_ && conn.Answering() && Clock::now() < until) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    if (pa_mainloop_prepare(loop_, static_cast<int>(std::max<long long>(us, 0))) < 0 || pa_mainloop_poll(loop_) < 0 ||
        pa_mainloop_dispatch(loop_) < 0)
      break;
    conn.SettleSamples();
  }
  conn.Close();
  // The loop itself failed: the game stays silent rather than queue plays nobody starts.
  if (!stopping_) SetState(State::Off);
}

}  // namespace fw::detail::audio
