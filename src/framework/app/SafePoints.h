#pragma once
// Safe points: moments when no handler of the game runs and no wait pumps events. Closed windows
// are destroyed, and work held back from a wait or a nested event loop runs, only then. Waits and
// yields pump events through here. Private to the framework.
#include <functional>

namespace fw {
class Window;
}

namespace fw::detail {

// --- closed windows and held-back work ---------------------------------------------------------
// A closed window is destroyed at a safe point.
void Bury(Window* w);
void Unbury(Window* w);  // a window destroyed otherwise leaves the graveyard
// Runs fn at the next safe point: for what a wait or a nested event loop must not do at once,
// such as a close request or a received message. fn must check that what it acts on still
// exists.
void AtSafePoint(std::function<void()> fn);
// At a safe point, runs the work held back for it, then destroys buried windows; returns
// false (doing nothing) when it is not safe yet.
bool FlushGraveyard();
// Destroys every buried window now and drops held-back work (test reset and shutdown only).
void FlushGraveyardNow();

// --- pumps of waits and yields -----------------------------------------------------------------
// Lets the platform deliver pending non-input events once, with the game's timers held back
// (the live one does; the headless one keeps tests deterministic and does nothing); used by
// yields and sound waits. `holdPaint` (a yield) also puts repainting off until the handler is
// over: a game loop yields between its words, and a picture painted then would be half drawn,
// and one more paint per tick.
void PumpEvents(bool holdPaint = false);
// One live-style pump: `during` runs, then pending non-input events, all inside the pump.
// `holdPaint`: windows repaint only after it (see PumpEvents).
void PumpOnce(const std::function<void()>& during, bool holdPaint = false);
// True while a wait or yield is pumping events (timers and menu actions are held back then).
bool InsidePump();
// True while a yield pumps events: windows repaint after it.
bool PaintHeld();

}  // namespace fw::detail
