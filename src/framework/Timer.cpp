// Timers and the one scheduler behind them. Every running timer has a due time on the clock
// of detail::NowMs(). Live, a single QTimer is armed for the earliest due time; headless,
// fw::test::Advance moves the manual clock from one due time to the next. Both fire in
// (due time, creation order) order.
#include "framework/Timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/qt/Runtime.h"

namespace fw {

struct Scheduler {
  std::vector<Timer*> running;
  long long manualClock = 0;
  long long nextSeq = 0;
  QTimer* live = nullptr;
  long long liveDue = -1;  // when `live` is set to go off, while it is active
  bool heldBack = false;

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

  void fireDue(long long until) {
    while (Timer* t = next(until)) {
      if (detail::Headless()) manualClock = std::max(manualClock, t->due_);
      t->fire();
    }
  }

  void rearm() {
    if (detail::Headless() || !QCoreApplication::instance()) return;
    if (!live) {
      live = new QTimer(QCoreApplication::instance());
      live->setSingleShot(true);
      live->setTimerType(Qt::PreciseTimer);
      QObject::connect(live, &QTimer::timeout, live, [this] { onLiveTimeout(); });
    }
    long long earliest = std::numeric_limits<long long>::max();
    for (Timer* t : running)
      if (mayFire(t)) earliest = std::min(earliest, t->due_);
    if (earliest == std::numeric_limits<long long>::max()) {
      live->stop();
      return;
    }
    // Already set for that moment: every handler ends by asking again (each key twice), and
    // starting a timer again costs the event loop far more than this check.
    if (live->isActive() && liveDue == earliest) return;
    liveDue = earliest;
    const long long wait = std::max(0LL, earliest - detail::NowMs());
    live->start(static_cast<int>(std::min<long long>(wait, std::numeric_limits<int>::max())));
  }

  void onLiveTimeout() {
    // Never run the game's timers inside a wait that pumps events, nor inside a handler
    // that runs a nested event loop (a modal message box): re-armed when that has ended.
    if (detail::InsidePump() || detail::DispatchDepth() > 0) {
      heldBack = true;
      return;
    }
    heldBack = false;
    fireDue(detail::NowMs());
    rearm();
    detail::FlushGraveyard();
  }
};

// --- Timer ------------------------------------------------------------------------------------

Timer::Timer(Window* owner, int periodMs, int mode)
    : owner_(owner), period_(std::max(1, periodMs)), seq_(++Scheduler::get().nextSeq) {
  if (owner_) owner_->registerTimer(this);
  SetMode(mode);
}

Timer::~Timer() {
  Scheduler::get().stop(this);
  if (owner_) owner_->unregisterTimer(this);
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

void AdvanceManualClock(long long until) {
  Scheduler& s = Scheduler::get();
  s.fireDue(until);
  s.manualClock = std::max(s.manualClock, until);
}

void SetManualClock(long long ms) { Scheduler::get().manualClock = ms; }
long long ManualClock() { return Scheduler::get().manualClock; }

void RearmScheduler() {
  Scheduler& s = Scheduler::get();
  if (s.heldBack && !InsidePump() && DispatchDepth() == 0) s.heldBack = false;
  s.rearm();
}

void OrphanTimers(const std::vector<Timer*>& timers) {
  for (Timer* t : timers) Scheduler::orphan(t);
}

void StopScheduler() {
  Scheduler& s = Scheduler::get();
  delete s.live;
  s.live = nullptr;
}

}  // namespace detail

}  // namespace fw
