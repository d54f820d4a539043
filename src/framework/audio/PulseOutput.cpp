// The sound server through libpulse, on a main loop that our own thread turns.
//
// Why not Qt Multimedia: its PulseAudio back-end keeps client threads of its own that live
// until the program's static objects are destroyed, and ending the program while they still
// read the server's socket aborts it now and then. Here the loop and the context are ours, and
// both are gone before the output's destructor returns.
#include "framework/audio/PulseOutput.h"

#include <pthread.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "framework/audio/SampleCache.h"

namespace fw::detail::audio {

namespace {

using Clock = std::chrono::steady_clock;

// A name of this output's own: two games on one server never share a one-off name, also where
// their process ids are the same (each in a sandbox of its own).
std::string InstanceName() {
  std::random_device entropy;
  const std::uint64_t value = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
  return hex;
}

}  // namespace

// The thread's side: the context of one connection, the way its server plays, and when to try
// again.
struct PulseOutput::Connection {
  PulseOutput& out;
  const std::string instance = InstanceName();
  pa_context* context = nullptr;
  pa_operation* asking = nullptr;  // which server is it?
  std::unique_ptr<PulsePlayer> player;
  bool failed = false;  // the server said no or went away: torn down after the callbacks
  Clock::time_point nextTry = Clock::now();
  Clock::time_point giveUpAt;  // while connecting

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
    // The player's streams and operations go before the context they belong to; their answers
    // never come.
    player.reset();
    if (asking) {
      pa_operation_cancel(asking);
      pa_operation_unref(asking);
      asking = nullptr;
    }
    if (context) {
      pa_context_set_state_callback(context, nullptr, nullptr);
      pa_context_disconnect(context);
      pa_context_unref(context);
      context = nullptr;
    }
  }

  bool Ready() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }

  // PipeWire's pulse server makes every play from its sample cache a stream of its own, which
  // its session manager must link: there, plays are mixed into one stream of ours instead.
  static void ServerInfo(pa_context*, const pa_server_info* info, void* self) {
    auto* conn = static_cast<Connection*>(self);
    pa_operation_unref(conn->asking);
    conn->asking = nullptr;
    PulseOutput& out = conn->out;
    PlayerContext ctx{conn->context, out.plays_, out.clock_, out.options_.samplePrefix, conn->instance,
                      [&out] { return out.attendedMs_.load(); }};
    if (info && info->server_name && std::strstr(info->server_name, "PipeWire"))
      conn->player = std::make_unique<MixStream>(std::move(ctx), conn->out.options_.mix);
    else
      conn->player = std::make_unique<SampleCache>(std::move(ctx));
  }

  // --- the loop ------------------------------------------------------------------------------

  // After each turn of the loop: a failed connection goes, and the next try is due later; plays
  // asked for go to the server. Returns how long the loop may sleep, in µs (-1: until woken).
  int Settle() {
    if (context && out.state_ != State::On && Clock::now() >= giveUpAt) failed = true;
    if (failed) {
      failed = false;
      Close();
      nextTry = Clock::now() + std::chrono::milliseconds(out.options_.retryMs);
      out.SetState(State::Off);
    }
    // Wake for the next end someone waits for, what the player has due, a try, or a slow
    // server given up.
    long long wakeMs = -1;
    const auto sooner = [&wakeMs](long long at) {
      if (at >= 0) wakeMs = wakeMs < 0 ? at : std::min(wakeMs, at);
    };
    if (Ready() && player) {
      std::vector<Plays::Start> batch = out.plays_.TakeWaiting(out.clock_());
      if (!batch.empty()) player->Begin(std::move(batch));
      sooner(player->Settle(out.clock_()));
    }
    const long long nowMs = out.clock_();
    sooner(out.plays_.Settle(nowMs));
    long long waitMs = wakeMs < 0 ? -1 : std::max(0LL, wakeMs - nowMs);
    if (!context || out.state_ != State::On) {
      const auto until = context ? giveUpAt : nextTry;
      const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      waitMs = waitMs < 0 ? std::max(0LL, ms) : std::min(waitMs, std::max(0LL, ms));
    }
    if (waitMs < 0) return -1;
    return static_cast<int>(std::min<long long>(waitMs, 60'000) * 1000);
  }

  // Something asked of the server is not answered yet.
  bool Answering() const { return Ready() && (asking || (player && player->Answering())); }

  static void ContextState(pa_context* c, void* self) {
    auto* conn = static_cast<Connection*>(self);
    switch (pa_context_get_state(c)) {
      case PA_CONTEXT_READY:
        conn->asking = pa_context_get_server_info(c, &Connection::ServerInfo, conn);
        if (!conn->asking) {
          conn->failed = true;
          break;
        }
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
  Wake();
  if (thread_.joinable()) thread_.join();
  if (loop_) pa_mainloop_free(loop_);
}

void PulseOutput::Wake() {
  woken_ = true;
  if (loop_) pa_mainloop_wakeup(loop_);
}

void PulseOutput::Attend() {
  const long long nowMs = clock_();
  // Back after a while: the player (the output, a stream of its own, say) gets ready.
  if (nowMs - attendedMs_.exchange(nowMs) >= 1000) Wake();
}

void PulseOutput::SetState(State state) {
  if (state_.exchange(state) != state && onState_) onState_(state);
}

void PulseOutput::Run() {
  Connection conn(*this);
  while (!stopping_) {
    woken_ = false;  // what was asked before this, Settle sees
    if (!conn.context && Clock::now() >= conn.nextTry) conn.Try();
    const int timeoutUs = conn.Settle();
    if (pa_mainloop_prepare(loop_, timeoutUs) < 0) break;
    // Preparing empties the loop's wake-up pipe, also of a wake that came after Settle looked:
    // that one is made again, or the loop would sleep through a play or the end.
    if (woken_ || stopping_) pa_mainloop_wakeup(loop_);
    if (pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0) break;
  }
  // A client that leaves before PipeWire's sound server has answered what it asked has
  // brought that server down: the answers are waited for, a little while.
  const auto until = Clock::now() + std::chrono::milliseconds(options_.closeWaitMs);
  // What the player must still ask of the server as it goes is asked before the first wait.
  if (stopping_ && conn.Ready() && conn.player) conn.player->Drain();
  while (stopping_ && conn.Answering() && Clock::now() < until) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    if (pa_mainloop_prepare(loop_, static_cast<int>(std::max<long long>(us, 0))) < 0 || pa_mainloop_poll(loop_) < 0 ||
        pa_mainloop_dispatch(loop_) < 0)
      break;
    if (conn.player) conn.player->Drain();
  }
  conn.Close();
  // The loop itself failed: the game stays silent rather than queue plays nobody starts.
  if (!stopping_) SetState(State::Off);
}

}  // namespace fw::detail::audio
