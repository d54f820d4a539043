#include "app/Program.h"

#include <cstdio>
#include <exception>

#include "app/App.h"
#include "app/Windows.h"
#include "framework/Framework.h"

int app::Main(int argc, char** argv) {
  fw::Runtime runtime(argc, argv);
  return RunProgram();
}

int app::RunProgram() {
  fw::Runtime::SetApplicationName(kTitle);  // names the program to task bars (WM_CLASS)
  ::App application;
  SetUp(application);

  int status = 0;
  try {
    // The start screen is the default window; it opens only after App::Event_Open has run,
    // and not at all when start-up refused the system.
    status = fw::Run(application, [] { win::wSplash(); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tandrel-typing: %s\n", e.what());
    status = 1;
  }

  // Loaded sounds and pictures hold framework objects: let them go before the run-time does.
  ReleaseAtEnd(application);
  return status;
}
