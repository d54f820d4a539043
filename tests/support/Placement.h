#pragma once
// A control's name, place and size as its window's layout gives them, both as the control
// reports them and as its widget stands on the screen; callers add a SCOPED_TRACE naming the
// row, so a failure names the control.
#include <gtest/gtest.h>

#include <string>

#include "framework/Framework.h"
#include "framework/Testing.h"

inline void ExpectPlaced(const fw::Control& c, const std::string& name, int left, int top,
                         int width, int height) {
  EXPECT_EQ(c.Name(), name);
  EXPECT_EQ(c.Left(), left);
  EXPECT_EQ(c.Top(), top);
  EXPECT_EQ(c.Width(), width);
  EXPECT_EQ(c.Height(), height);
  const fw::test::Shown shown = fw::test::ShownBy(c);
  EXPECT_EQ(shown.left, left) << "on the screen";
  EXPECT_EQ(shown.top, top) << "on the screen";
  EXPECT_EQ(shown.width, width) << "on the screen";
  EXPECT_EQ(shown.height, height) << "on the screen";
}

// The font a control's widget shows: its family by name ("System": the interface's own) and
// its size in pixels.
inline void ExpectFontShown(const fw::Control& c, const std::string& family, int pixelSize) {
  const fw::test::Shown shown = fw::test::ShownBy(c);
  EXPECT_EQ(shown.fontFamily, family == "System" ? fw::test::SystemFontFamily() : family) << "on the screen";
  EXPECT_EQ(shown.pixelSize, pixelSize) << "on the screen";
}
