#pragma once
// The benchmarks' main: Google Benchmark in the headless world, with the build's resources.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/Application.h"
#include "framework/Testing.h"

inline int RunHeadlessBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::test::HeadlessRuntime runtime(argc, argv);  // takes Qt's own arguments
  fw::test::SetDefaultResourcesFolder(TANDREL_TEST_RESOURCES);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
