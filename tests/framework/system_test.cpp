// System services: seeded and scripted random numbers, the version query, recorded dialogs.
#include <climits>
#include <set>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

class SystemServices : public HeadlessTest {};

// Draws come from a wide range, so two different streams are unlikely to agree by chance.
std::vector<int> Draw(fw::Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.InRange(0, 1000000));
  return out;
}

// The expected streams depend on both the seed and the order of construction: after the same seed,
// the first and second generators built repeat the earlier first and second streams.
TEST_F(SystemServices, RandomIsDeterministicPerSeed) {
  fw::test::SeedRandom(7);
  fw::Random a1, a2;
  const auto first = Draw(a1, 20), second = Draw(a2, 20);
  EXPECT_NE(first, second);  // two generators of one test differ

  // Reset comes before reseeding, so b1 and b2 are built as the first and second generators again
  // and can replay a1 and a2.
  fw::test::Reset();
  fw::test::SeedRandom(7);
  fw::Random b1, b2;
  EXPECT_EQ(Draw(b1, 20), first);
  EXPECT_EQ(Draw(b2, 20), second);

  fw::test::Reset();
  fw::test::SeedRandom(8);
  fw::Random c;
  EXPECT_NE(Draw(c, 20), first);
}

TEST_F(SystemServices, InRangeIsInclusive) {
  fw::Random r;
  std::set<int> seen;
  // With 600 draws over three values, missing one is practically impossible, so the set check
  // shows that both bounds are produced.
  for (int i = 0; i < 600; ++i) {
    const int v = r.InRange(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  // Equal bounds leave a single possible value.
  EXPECT_EQ(r.InRange(5, 5), 5);
  const int v = r.InRange(9, 4);  // reversed bounds still mean the same range
  EXPECT_GE(v, 4);
  EXPECT_LE(v, 9);
  r.InRange(INT_MIN, INT_MAX);  // the full range neither hangs nor overflows
}

TEST_F(SystemServices, ScriptedValuesComeFirst) {
  fw::Random r;
  // InRange returns the scripted values in order before going back to generated ones.
  fw::test::ScriptRandom(r, {3, 99, -1});
  EXPECT_EQ(r.InRange(1, 10), 3);
  EXPECT_EQ(r.InRange(1, 10), 99);  // returned as scripted, even out of range
  EXPECT_EQ(r.InRange(1, 10), -1);
  const int next = r.InRange(1, 10);
  EXPECT_GE(next, 1);
  EXPECT_LE(next, 10);
}

TEST_F(SystemServices, GestaltAnswersTheSystemVersion) {
  std::int32_t version = 0;
  // The "sysv" selector fills version and returns true; the default answer is at least 0x1040.
  ASSERT_TRUE(fw::System::Gestalt("sysv", version));
  EXPECT_GE(version, 0x1040);

  // SetGestalt overrides the answer: true reports the given value, and false makes the query fail
  // until Reset restores the default.
  fw::test::SetGestalt(true, 0x1039);
  ASSERT_TRUE(fw::System::Gestalt("sysv", version));
  EXPECT_EQ(version, 0x1039);
  fw::test::SetGestalt(false, 0);
  EXPECT_FALSE(fw::System::Gestalt("sysv", version));

  fw::test::Reset();
  ASSERT_TRUE(fw::System::Gestalt("sysv", version));
  EXPECT_GE(version, 0x1040);
  // Selectors other than "sysv" get no answer.
  EXPECT_FALSE(fw::System::Gestalt("cpuf", version));
}

TEST_F(SystemServices, DialogsBrowserAndBeepAreRecorded) {
  // In the headless backend these calls are recorded instead of being shown; the file URL is
  // refused and leaves no record.
  fw::MsgBox("Error 190-9");
  fw::ShowURL("https://example.org/typing");
  fw::ShowURL("file:///bin/sh");  // only web and mail addresses are ever opened
  fw::Beep();
  fw::Beep();
  // YieldToNextThread leaves no record at all.
  fw::YieldToNextThread();
  const auto& rec = fw::test::Recorded();
  EXPECT_EQ(rec.messages, std::vector<std::string>{"Error 190-9"});
  EXPECT_EQ(rec.urls, std::vector<std::string>{"https://example.org/typing"});
  EXPECT_EQ(rec.beeps, 2);

  // Reset empties the recorded lists and counters.
  fw::test::Reset();
  EXPECT_TRUE(fw::test::Recorded().messages.empty());
  EXPECT_EQ(fw::test::Recorded().beeps, 0);
}

}  // namespace
