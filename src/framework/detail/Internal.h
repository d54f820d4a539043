#pragma once
// Private seams between the framework's parts (never included by game code).
#include <string>

namespace fw::detail {

// --- run-time and scheduler (Application.cpp, Timer.cpp) ---
// Milliseconds on the platform's clock, the one that drives timers.
long long NowMs();
// Lets the platform deliver pending non-input events once, with the game's timers held back
// (the live one does; the headless one keeps tests deterministic and does nothing); used by
// yields and sound waits. `holdPaint` (a yield) also puts repainting off until the handler is
// over: a game loop yields between its words, and a picture painted then would be half drawn,
// and one more paint per tick.
void PumpEvents(bool holdPaint = false);
// True while a wait or yield is pumping events (timers and menu actions are held back then).
bool InsidePump();
// True while a yield pumps events: windows repaint after it.
bool PaintHeld();

}  // namespace fw::detail
