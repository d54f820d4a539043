#pragma once
// Private seams between the framework's parts (never included by game code).
#include <string>

namespace fw::detail {

// --- run-time and scheduler (Application.cpp, Headless.cpp, Timer.cpp) ---
// Milliseconds on the clock that drives timers: the manual clock when headless, a steady
// clock when live.
long long NowMs();
// Live: delivers pending non-input events once, with the game's timers held back; used by
// yields and sound waits. Headless: does nothing. `holdPaint` (a yield) also puts repainting
// off until the handler is over: a game loop yields between its words, and a picture painted
// then would be half drawn, and one more paint per tick.
void PumpEvents(bool holdPaint = false);
// True while a wait or yield is pumping events (timers and menu actions are held back then).
bool InsidePump();
// True while a yield pumps events: windows repaint after it.
bool PaintHeld();

// --- services (Services.cpp, Files.cpp, Sound.cpp, System.cpp) ---
// Called by fw::test::Reset(): fresh temp folders under a new root, recorder cleared,
// random reseeded, system version reset, sound scripts cleared.
void ResetServices();
// Called once when the Runtime starts (e.g. to set up speech lazily, font substitutions).
void InitServices(bool headless);
void ShutdownServices();

}  // namespace fw::detail
