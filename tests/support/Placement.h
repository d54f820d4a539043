#pragma once
// A control's name, place and size as its window's layout gives them; callers add a
// SCOPED_TRACE naming the row, so a failure names the control.
#include <gtest/gtest.h>

#include <string>

#include "framework/Framework.h"

inline void ExpectPlaced(const fw::Control& c, const std::string& name, int left, int top,
                         int width, int height) {
  EXPECT_EQ(c.Name(), name);
  EXPECT_EQ(c.Left(), left);
  EXPECT_EQ(c.Top(), top);
  EXPECT_EQ(c.Width(), width);
  EXPECT_EQ(c.Height(), height);
}
