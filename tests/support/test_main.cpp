// Test programs run in the headless world: offscreen widgets, manual clock, recorders.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/Application.h"
#include "framework/Testing.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  fw::test::HeadlessRuntime runtime(argc, argv);
  fw::test::SetDefaultResourcesFolder(TANDREL_TEST_RESOURCES);
  return RUN_ALL_TESTS();
}
