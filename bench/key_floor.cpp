// The least any program on this toolkit pays for a key: one empty window of the framework, on
// the live backend, that takes the keyboard and does nothing with it. bench/compare measures it
// beside the game and the peer (same X server, same typing), so the share of the game's CPU
// while typing that the window system and the toolkit take before the game sees a key shows.
//
//   bench_key_floor        (needs a display; bench/compare runs it under its own Xvfb)
#include "framework/Framework.h"

namespace {

class EmptyWindow : public fw::Window {
 public:
  EmptyWindow() {
    SetTitle("Key floor");
    SetSize(1000, 700);
  }
};

class FloorApp : public fw::Application {};

}  // namespace

int main(int argc, char** argv) {
  fw::Runtime runtime(argc, argv);
  FloorApp app;
  return fw::Run(app, [] { fw::Implicit<EmptyWindow>().Show(); });
}
