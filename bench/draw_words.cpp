// Cost of the play field's drawing: 64 words of 18 px text drawn into a 750 x 625 canvas and
// erased again (drawn a second time in white), on the headless backend.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "framework/testing/Testing.h"
#include "support/PlayFieldWindow.h"
#include "HeadlessBenchMain.h"

namespace {

struct Word {
  std::string text;
  int x, y;
};

std::vector<Word> Words() {
  static const char* const kWords[] = {"Shakespeare", "quixotic", "Countries", "elephant",
                                       "Technology", "knee", "Saturn", "crescendo"};
  std::vector<Word> out;
  for (int i = 0; i < 64; ++i)
    out.push_back({kWords[i % 8], 1 + (i * 97) % 640, 20 + (i * 53) % 600});
  return out;
}

void Draw(fw::Canvas& canvas, const Word& w, fw::Color c) {
  // As the game does it: the surface is asked for before each setting.
  canvas.GetGraphics().SetTextSize(18);
  canvas.GetGraphics().SetTextFont("Arial");
  canvas.GetGraphics().SetForeColor(c);
  canvas.GetGraphics().DrawString(w.text, w.x, w.y, 0, false);
}

void BM_Draw64WordsAndErase(benchmark::State& state) {
  fw::test::Reset();
  PlayFieldWindow& field = fw::Implicit<PlayFieldWindow>();
  const std::vector<Word> words = Words();
  for (auto _ : state) {
    for (const Word& w : words) Draw(field.canvas, w, fw::RGB(0, 0, 0));
    for (const Word& w : words) Draw(field.canvas, w, fw::RGB(255, 255, 255));
  }
  state.SetItemsProcessed(state.iterations() * 128);
  fw::test::Reset();
}
BENCHMARK(BM_Draw64WordsAndErase)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunHeadlessBenchmarks(argc, argv); }
