// The difficulty ladder: band edges, letter case, and that it never returns to the base.
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace {

class LadderTest : public WindowTest {};

// The three numbers the ladder sets; the defaulted == compares them member by member, so one
// EXPECT_EQ checks all three.
struct Values {
  int lower, upper, speed;
  friend bool operator==(const Values&, const Values&) = default;
};

Values Of(const wMain& w) { return {w.iLower, w.iUpper, w.iSpeed}; }

// A band's upper edge belongs to it: Easy keeps its base up to 5000 and moves at 5001, and past
// 10000 Easy reaches Medium's base. Difficulty matches in any letter case, and an unknown one
// gives zeros.
TEST_F(LadderTest, BandEdges) {
  const struct {
    const char* difficulty;
    int score;
    Values expected;
  } cases[] = {
      {"Easy", -5, {1, 15, 5}},      {"Easy", 0, {1, 15, 5}},        {"Easy", 5000, {1, 15, 5}},
      {"Easy", 5001, {1, 12, 5}},    {"Easy", 10000, {1, 12, 5}},    {"Easy", 10001, {1, 11, 7}},
      {"Medium", 5000, {1, 11, 7}},  {"Medium", 5001, {1, 9, 8}},    {"Medium", 10000, {1, 9, 8}},
      {"Medium", 10001, {1, 6, 10}}, {"Hard", 5000, {1, 6, 10}},     {"Hard", 7500, {2, 6, 11}},
      {"Hard", 10000, {2, 6, 11}},   {"Hard", 10001, {3, 6, 12}},
      {"eASY", 5001, {1, 12, 5}},    {"Extreme", 20000, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    fw::test::Reset();
    mGlobals::sDifficulty = c.difficulty;
    wMain& w = Open();
    w.iScore = c.score;
    w.mAutoAdjustDifficulty();
    EXPECT_EQ(Of(w), c.expected) << c.difficulty << " " << c.score;
  }
}

// From Medium's top band the score falls through 8000 to below zero, and the values stay at the
// second band rather than going back to Medium's base of 1, 11, 7.
TEST_F(LadderTest, FallingScoreNeverBringsTheBaseBack) {
  mGlobals::sDifficulty = "Medium";
  wMain& w = Open();
  const struct {
    int score;
    Values expected;
  } steps[] = {{12000, {1, 6, 10}}, {8000, {1, 9, 8}}, {3000, {1, 9, 8}}, {-200, {1, 9, 8}}};
  for (const auto& s : steps) {
    w.iScore = s.score;
    w.mAutoAdjustDifficulty();
    EXPECT_EQ(Of(w), s.expected) << s.score;
  }
}

}  // namespace
