// Timers and the one scheduler behind them. Every running timer has a due time on the
// platform's clock (detail::NowMs()); the platform is told the earliest and calls back when it
// has come (live, a Qt timer; headless, a test that advances the manual clock). Timers fire in
// (due time, creation order) order.
#include "framework/Timer.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/platform/Platform.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw {

struct Scheduler {
  std::vector<Timer*> running;
  long long nextSeq = 0;

  static Scheduler& get() {
    static Scheduler s;
    return s;
  }

  static bool mayFire(const Timer* t) { return !(t->owner_ && t->owner_->IsClosing()); }

  void start(Timer* t, long long due) {
    t->due_ = due;
    if (std::find(running.begin(), running.end(), t) == running.end()) running.push_back(t);
    rearm();
  }

  // The timer outlives its window: it never fires again and forgets the window.
  static void orphan(Timer* t) {
    get().stop(t);
    t->owner_ = nullptr;
    t->mode_ = Timer::ModeOff;
  }

  void stop(Timer* t) {
    std::erase(running, t);
    rearm();
  }

  bool isRunning(const Timer* t) const {
    return std::find(running.begin(), running.end(), t) != running.end();
  }

  // The timer to fire next among those due by `until`, or nullptr.
  Timer* next(long long until) const {
    Timer* best = nullptr;
    for (Timer* t : running) {
      if (t->due_ > until || !mayFire(t)) continue;
      if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->seq_ < best->seq_)) best = t;
    }
    return best;
  }

  void fireDue(long long until, const std::function<void(long long)>& reached) {
    while (Timer* t = next(until)) {
      if (reached) reached(t->due_);
      t->fire();
    }
  }

  // Tells the platform when the earliest timer is due.
  void rearm() {
    long long earliest = std::numeric_limits<long long>::max();
    for (Timer* t : running)
      if (mayFire(t)) earliest = std::min(earliest, t->due_);
    platform::Current().WakeAt(earliest == std::numeric_limits<long long>::max() ? -1 : earliest);
  }
};

// --- Timer ------------------------------------------------------------------------------------

Timer::Timer(Window* owner, int periodMs, int mode)
    : owner_(owner), period_(std::max(1, periodMs)), seq_(++Scheduler::get().nextSeq) {
  if (owner_) ImplOf(*owner_).timers.push_back(this);
  SetMode(mode);
}

Timer::~Timer() {
  Scheduler::get().stop(this);
  if (owner_) std::erase(ImplOf(*owner_).timers, this);
}

void Timer::SetPeriod(int ms) {
  period_ = std::max(1, ms);
  if (Scheduler::get().isRunning(this)) Scheduler::get().start(this, detail::NowMs() + period_);
}

void Timer::SetMode(int mode) {
  mode = std::clamp(mode, static_cast<int>(ModeOff), static_cast<int>(ModeMultiple));
  if (mode == mode_) return;
  const int old = mode_;
  mode_ = mode;
  Scheduler& s = Scheduler::get();
  if (mode == ModeOff) {
    s.stop(this);
  } else if (old == ModeOff || !s.isRunning(this)) {
    // A closing window's timers never run again.
    if (owner_ && owner_->IsClosing()) return;
    s.start(this, detail::NowMs() + period_);
  }
}

void Timer::Reset() {
  if (Scheduler::get().isRunning(this)) Scheduler::get().start(this, detail::NowMs() + period_);
}

void Timer::fire() {
  Scheduler& s = Scheduler::get();
  if (mode_ == ModeSingle) {
    mode_ = ModeOff;
    s.stop(this);
  } else {
    // The next period counts from this one's due time; a late live timer skips what it
    // missed instead of firing in a burst.
    due_ += period_;
    const long long now = detail::NowMs();
    if (due_ <= now) due_ = now + period_;
  }
  if (Action) {
    auto action = Action;  // the action may replace itself
    detail::Guarded("Timer.Action", action);
  }
}

// --- detail -----------------------------------------------------------------------------------

namespace detail {

void FireDueTimers(long long until, const std::function<void(long long dueMs)>& reached) {
  Scheduler::get().fireDue(until, reached);
}

void TimersDue() {
  // Never run the game's timers inside a wait that pumps events, nor inside a handler that
  // runs a nested event loop (a modal message box): asked again when that has ended.
  if (InsidePump() || DispatchDepth() > 0) return;
  Scheduler& s = Scheduler::get();
  s.fireDue(NowMs(), {});
  s.rearm();
  FlushGraveyard();
}

void RearmScheduler() { Scheduler::get().rearm(); }

void OrphanTimers(const std::vector<Timer*>& timers) {
  for (Timer* t : timers) Scheduler::orphan(t);
}

}  // namespace detail

}  // namespace fw
