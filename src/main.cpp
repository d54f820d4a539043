// Tandrel Typing: a falling-words typing game.
#include "app/Windows.h"
#include "framework/Framework.h"

int main(int argc, char** argv) {
  fw::Runtime runtime(argc, argv, fw::Runtime::Backend::Live);
  fw::Application app;
  return fw::Run(app, [] { win::wSplash(); });
}
