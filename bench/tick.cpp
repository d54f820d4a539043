// The game-loop tick with 0, 6 and 64 words falling, drawing included. The tick's period is
// 150 ms; it should take well under a millisecond. Compare with bench_draw_words (64 words
// drawn and erased).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "framework/testing/Testing.h"
#include "game/window/wMain.h"
#include "support/RoundSetup.h"
#include "HeadlessBenchMain.h"

namespace {

// A round held before its first tick, with `falling` words on the play field and none to
// come; the typed text matches none of them, so every word is searched for on every tick.
wMain& OpenRound(int falling) {
  fw::test::Reset();  // also points the resources folder back at the build's
  resources::ResetCaches();
  roundsetup::Choose("Animals", "Infinite Drop", "Hard");
  wMain& w = roundsetup::OpenHeld();
  for (int i = 0; i < wMain::kSlots; ++i) {
    w.sWordsInPlayStatus[i] = i < falling ? wMain::kStatusOnscreen : wMain::kStatusUnused;
    if (i >= falling) w.sWordsInPlayWord[i] = wMain::kWordNil;
    w.sWordsInPlayX[i] = 10 + (i % 8) * 90;
    w.sWordsInPlayY[i] = 20 + (i / 8) * 60;
  }
  w.EditField1.SetText("qqqqqqqqqqqq");
  return w;
}

void BM_Tick(benchmark::State& state) {
  const int falling = static_cast<int>(state.range(0));
  wMain& w = OpenRound(falling);
  std::array<std::int32_t, wMain::kSlots> startY = w.sWordsInPlayY;
  int ticks = 0;
  for (auto _ : state) {
    w.tmrMainGameLoopInfiniteDrop_Action();
    if (++ticks == 10) {  // lift the words back up before they reach the bottom
      w.sWordsInPlayY = startY;
      ticks = 0;
    }
  }
  benchmark::DoNotOptimize(w.iScore);
  if (w.iMissed != 0 || w.iTyped != 0) state.SkipWithError("a word left the play field");
  fw::test::Reset();
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(6)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunHeadlessBenchmarks(argc, argv); }
