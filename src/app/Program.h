#pragma once
// The program's run, from the entry point to the exit status. main() only calls Main().

namespace app {

// Starts the live run-time and runs the program in it.
int Main(int argc, char** argv);

// The run inside a started run-time: the application object with its menu bar and Help
// handlers, start-up and the start screen, the event loop, and at the end the release of the
// cached resources, the menu bar and the module state. An exception that escapes the run is
// reported and ends it with status 1; the release happens all the same.
int RunProgram();

}  // namespace app
