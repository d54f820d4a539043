// Safe points: the depth of dispatch into game code and of pumping waits, the graveyard of
// closed windows and the work held back for a safe point, and the pumps themselves.
#include "framework/app/SafePoints.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "framework/app/Application.h"
#include "framework/app/Dispatch.h"
#include "framework/app/RunLoop.h"
#include "framework/app/Scheduler.h"
#include "framework/platform/Platform.h"
#include "framework/windows/Registry.h"
#include "framework/windows/Window.h"

namespace fw::detail {

namespace {

int g_dispatchDepth = 0;
int g_pumpDepth = 0;
bool g_paintHeld = false;
std::vector<Window*> g_graveyard;
// Work held back from a wait or a nested event loop, run at the next safe point.
std::vector<std::function<void()>> g_deferred;

bool SafePointWork() { return !g_graveyard.empty() || !g_deferred.empty(); }

void PostFlush() { platform::Current().RequestSafePoint(); }

}  // namespace

// --- dispatch ----------------------------------------------------------------------------------

DispatchScope::DispatchScope() { ++g_dispatchDepth; }
DispatchScope::~DispatchScope() {
  if (--g_dispatchDepth > 0) return;
  if (SafePointWork()) PostFlush();
  RearmScheduler();
}
int DispatchDepth() { return g_dispatchDepth; }

void ReportException(const char* where, const char* what) {
  std::fprintf(stderr, "tandrel-typing: exception in %s: %s\n", where, what);
}

// --- safe points -------------------------------------------------------------------------------

void Bury(Window* w) {
  g_graveyard.push_back(w);
  PostFlush();
}

void Unbury(Window* w) { std::erase(g_graveyard, w); }

void AtSafePoint(std::function<void()> fn) {
  if (!fn) return;
  g_deferred.push_back(std::move(fn));
  PostFlush();
}

void SafePointDue() {
  if (!FlushGraveyard()) return;  // asked for again when the handler or wait has ended
  // A program without any open window can no longer be used: end it as if quit.
  const Application* app = TheApplication();
  if (LoopRunning() && OpenWindows().empty() && !(app && app->IsQuitting())) QuitProgram(0);
}

bool FlushGraveyard() {
  if (g_dispatchDepth > 0 || g_pumpDepth > 0) return false;
  // Held-back work first: it may close windows, which then go with the others. A few
  // rounds at most, so work that keeps deferring itself cannot spin here.
  for (int round = 0; round < 4 && !g_deferred.empty(); ++round) {
    std::vector<std::function<void()>> work;
    work.swap(g_deferred);
    // Framework code that guards the game code it runs; a scope here would make the
    // work think a handler is running and hold itself back again.
    for (auto& fn : work) fn();
  }
  FlushGraveyardNow();
  return true;
}

void FlushGraveyardNow() {
  g_deferred.clear();
  while (!g_graveyard.empty()) {
    Window* w = g_graveyard.back();
    g_graveyard.pop_back();
    delete w;  // its destructor also leaves the graveyard, harmlessly
  }
}

// --- pumps -------------------------------------------------------------------------------------

// One pass of pending non-input events. User input stays queued until the wait is over;
// timers, menu actions, received messages and close requests check InsidePump() and hold
// back (the last two until the next safe point).
void PumpOnce(const std::function<void()>& during, bool holdPaint) {
  ++g_pumpDepth;
  const bool wasHeld = g_paintHeld;
  g_paintHeld = holdPaint;
  if (during) Guarded("pump", during);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  g_paintHeld = wasHeld;
  --g_pumpDepth;
  RearmScheduler();
  if (SafePointWork()) PostFlush();
}

void PumpEvents(bool holdPaint) {
  if (g_pumpDepth > 0) return;
  platform::Current().PumpEvents(holdPaint);
}

bool InsidePump() { return g_pumpDepth > 0; }
bool PaintHeld() { return g_paintHeld && g_pumpDepth > 0; }

}  // namespace fw::detail
