#pragma once
// Base fixture of every test that touches the framework: a fresh headless world per test.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "framework/testing/Testing.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::test::Reset(); }
  void TearDown() override { fw::test::Reset(); }
};
