#pragma once
// Qt-side run-time helpers shared by the framework's sources (never included by game code).
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fw {
class Timer;
class Window;
}

namespace fw::detail {

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

// True while QApplication::exec() runs the program's main loop (set by the live platform).
bool LoopRunning();
void SetLoopRunning(bool running);

// --- dispatch into game code ---------------------------------------------------------------
// Every call from Qt into game code (handlers, actions, events) runs inside a scope: the
// depth tells when no handler is running, so closed windows can be destroyed safely.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};
int DispatchDepth();
void ReportException(const char* where, const char* what);

// Runs game code; an exception is reported on stderr and never reaches Qt's event loop.
template <class F>
void Guarded(const char* where, F&& fn) {
  DispatchScope scope;
  try {
    std::forward<F>(fn)();
  } catch (const std::exception& e) {
    ReportException(where, e.what());
  } catch (...) {
    ReportException(where, "unknown exception");
  }
}

template <class R, class F>
R GuardedResult(const char* where, R fallback, F&& fn) {
  DispatchScope scope;
  try {
    return std::forward<F>(fn)();
  } catch (const std::exception& e) {
    ReportException(where, e.what());
  } catch (...) {
    ReportException(where, "unknown exception");
  }
  return fallback;
}

// --- closed windows --------------------------------------------------------------------------
// A closed window is destroyed at a safe point: no handler running, no wait pumping events.
void Bury(Window* w);
void Unbury(Window* w);  // a window destroyed otherwise leaves the graveyard
// Runs fn at the next safe point (no handler running, no wait pumping events): for what a
// wait or a nested event loop must not do at once, such as a close request or a received
// message. fn must check that what it acts on still exists.
void AtSafePoint(std::function<void()> fn);
// At a safe point, runs the work held back for it, then destroys buried windows; returns
// false (doing nothing) when it is not safe yet.
bool FlushGraveyard();
// Destroys every buried window now and drops held-back work (test reset and shutdown only).
void FlushGraveyardNow();

// --- application -----------------------------------------------------------------------------
// Ends the event loop (live) after the windows have been closed.
void ExitLoop(int code);
// One live-style pump: `during` runs, then pending non-input events, all inside the pump.
// `holdPaint`: windows repaint only after it (see PumpEvents).
void PumpOnce(const std::function<void()>& during, bool holdPaint = false);
// Quits through the application object when there is one, else closes every window.
void QuitProgram(int code);

// --- windows (Window.cpp) ---------------------------------------------------------------------
// Closes every open window (each runs Event_Close), newest first.
void CloseAllWindows();
// Destroys every window the framework owns, without close handlers (shutdown only).
void DestroyAllWindows();

// --- scheduler (Timer.cpp) ------------------------------------------------------------------
// Fires every timer due by `until`, in due order (also those that other timers' actions
// start); `reached` runs before each with its due time (a manual clock moves there).
void FireDueTimers(long long until, const std::function<void(long long dueMs)>& reached);
// Tells the platform again when the earliest timer is due (after a pump held timers back).
void RearmScheduler();
// A window is being destroyed while these timers of it still exist.
void OrphanTimers(const std::vector<Timer*>& timers);

}  // namespace fw::detail
