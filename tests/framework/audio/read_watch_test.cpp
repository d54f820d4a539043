// What a sound server's answers tell of how far it read a stream: scripted answers, at 1000
// frames a second so that a frame is a millisecond.
#include <gtest/gtest.h>

#include <vector>

#include "framework/audio/ReadWatch.h"

namespace {

using fw::detail::audio::ReadWatch;
using V = ReadWatch::Verdict;

// One scripted event: Ran and Stopped call the watch's matching method, and Answer passes its
// figures to Answered and checks the verdict it returns.
struct Step {
  enum Kind { Ran, Stopped, Answer } kind;
  long long readAt = 0;    // Answer: frames
  long long serverMs = 0;  // ... the server's clock
  // How long the answer took to come back, in milliseconds; a default of 1 keeps an answer prompt
  // unless a case sets it, as the Away cases do with 300 or 5990.
  long long tookMs = 1;
  // Fine unless the step says otherwise, so only the steps that should be flagged name a verdict.
  V expect = V::Fine;
};
struct Case {
  const char* what;
  std::vector<Step> steps;
};

TEST(ReadWatch, TellsAServerThatLostCountOfAStreamFromOneThatKeepsIt) {
  using S = Step;
  // Shorthand steps, so a case reads as its run, its stop and the answers between.
  const S ran{S::Ran}, stopped{S::Stopped};
  const Case cases[] = {
      {"read at the clock's pace, through a run and its end",
       {ran, {S::Answer, 0, 0}, {S::Answer, 10, 10}, {S::Answer, 260, 260}, {S::Answer, 505, 510}, {S::Answer, 760, 760},
        stopped, {S::Answer, 800, 810}}},
      {"a late answer while it runs: the server was away",
       {ran, {S::Answer, 0, 0}, {S::Answer, 10, 10}, {S::Answer, 20, 6000, 5990, V::Away}}},
      {"a late answer before it was seen reading, and at the end of its run",
       {ran, {S::Answer, 0, 0, 300, V::Away}}},
      {"... at the end of its run", {ran, {S::Answer, 0, 0}, stopped, {S::Answer, 0, 400, 390, V::Away}}},
      {"a late answer while it rests tells nothing", {{S::Answer, 0, 0, 5000}, ran, stopped, {S::Answer, 0, 1, 1}}},
      {"behind on two answers in a row: lost count",
       {ran, {S::Answer, 1000, 0}, {S::Answer, 1010, 10}, {S::Answer, 1110, 260}, {S::Answer, 1210, 510},
        {S::Answer, 1460, 760, 1, V::Behind}}},
      {"behind once, as a server late to count a period is, then caught up",
       {ran, {S::Answer, 1000, 0}, {S::Answer, 1010, 10}, {S::Answer, 1010, 260}, {S::Answer, 1500, 500},
        {S::Answer, 1760, 760}, {S::Answer, 1760, 1010}, {S::Answer, 2260, 1260}}},
      {"behind when its run ended: lost count on its way",
       {ran, {S::Answer, 1000, 0}, {S::Answer, 1010, 10}, {S::Answer, 1260, 260}, stopped,
        {S::Answer, 1270, 520, 1, V::Behind}}},
      {"a device slow to start is waited for; one that never reads is lost",
       {ran, {S::Answer, 500, 0}, {S::Answer, 500, 1500}, {S::Answer, 530, 1530}, {S::Answer, 780, 1780}, stopped,
        {S::Answer, 790, 1790}, ran, {S::Answer, 790, 5000}, {S::Answer, 790, 6500}, {S::Answer, 790, 7100, 1, V::Behind}}},
      {"judged afresh each run: behind once before a cork, not after",
       {ran, {S::Answer, 0, 0}, {S::Answer, 10, 10}, {S::Answer, 10, 260}, stopped, {S::Answer, 260, 270}, ran,
        {S::Answer, 260, 300}, {S::Answer, 270, 310}, {S::Answer, 270, 560}}},
      {"a device's clock a little slow over a long run",
       {ran, {S::Answer, 0, 0}, {S::Answer, 10, 10}, {S::Answer, 100'010 - 280, 100'010}, {S::Answer, 100'260 - 280, 100'260}}},
  };
  // Each case gets a fresh watch, so no verdict from one case can carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadWatch::Limits limits;
    // At 1000 frames a second a frame is a millisecond: an answer of 260 frames at 260 ms on the
    // server's clock is exactly on pace.
    limits.rate = 1000;
    ReadWatch watch(limits);
    int i = 0;
    for (const Step& step : c.steps) {
      // The count includes Ran and Stopped steps, so the step number in a failure is its place in
      // the case's list, from 1.
      ++i;
      if (step.kind == S::Ran) watch.Ran();
      if (step.kind == S::Stopped) watch.Stopped();
      if (step.kind != S::Answer) continue;
      // The server's clock goes in scaled by 1000, a thousand times finer than milliseconds.
      EXPECT_EQ(watch.Answered(step.readAt, step.serverMs * 1000, step.tookMs), step.expect) << "step " << i;
    }
  }
}

}  // namespace
