// Start-up to the first window: the application's open event (system check, defaults, key file,
// preferences, high scores) and the start screen built and opened, as main() does it.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/testing/Testing.h"
#include "HeadlessBenchMain.h"

namespace {

void BM_StartUpToFirstWindow(benchmark::State& state) {
  bool opened = true;
  for (auto _ : state) {
    state.PauseTiming();
    fw::test::Reset();
    resources::ResetCaches();  // a real start loads its pictures and sounds afresh
    mGlobals::ResetToEmpty();
    state.ResumeTiming();

    App application;
    app::SetUp(application);
    fw::Run(application, [] { win::wSplash(); });
    opened = opened && mGlobals::bSplashIsOpen;

    state.PauseTiming();
    application.Quit(0);
    fw::test::Settle();
    app::ReleaseAtEnd(application);
    state.ResumeTiming();
  }
  if (!opened) state.SkipWithError("the start screen did not open");
  fw::test::Reset();
}
BENCHMARK(BM_StartUpToFirstWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunHeadlessBenchmarks(argc, argv); }
