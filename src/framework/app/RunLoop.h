#pragma once
// The program's event loop: whether it runs, and ending it. Private to the framework.
namespace fw::detail {

// True while QApplication::exec() runs the program's main loop (set by the live platform).
bool LoopRunning();
void SetLoopRunning(bool running);
// Ends the event loop (live) after the windows have been closed.
void ExitLoop(int code);
// Quits through the application object when there is one, else closes every window.
void QuitProgram(int code);

}  // namespace fw::detail
