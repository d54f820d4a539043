// Timers on the manual clock: order, self-stop, timers that start or stop each other, and
// timers of a closing window.
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

// The window owns its timers, so each Timer lives exactly as long as the window object.
class TimerHost : public fw::Window {
 public:
  // Holding unique_ptrs means the references returned by Add stay valid when later pushes
  // reallocate the vector.
  std::vector<std::unique_ptr<fw::Timer>> timers;
  // Shared, so a test can read it after the window has been destroyed.
  std::shared_ptr<std::string> log = std::make_shared<std::string>();

  // Add creates a timer bound to this window whose action appends "name@ms " using the manual
  // clock's current time.
  fw::Timer& Add(const std::string& name, int period, int mode) {
    timers.push_back(std::make_unique<fw::Timer>(this, period, mode));
    fw::Timer& t = *timers.back();
    // The action captures log and name by value rather than this, so it depends only on the shared
    // string.
    t.Action = [log = log, name] { *log += name + "@" + std::to_string(fw::test::NowMs()) + " "; };
    return t;
  }
  // Adds a timer whose action logs and then runs `then`.
  fw::Timer& AddThen(const std::string& name, int period, int mode, std::function<void()> then) {
    fw::Timer& t = Add(name, period, mode);
    // The logging action is copied first, because the new Action replaces it and still has to call
    // it.
    auto logOnly = t.Action;
    t.Action = [logOnly, then] {
      logOnly();
      then();
    };
    return t;
  }
};

using TimerTest = HeadlessTest;

// Each row holds a setup that adds timers to a fresh host, the milliseconds to advance the manual
// clock by, and the exact log expected.
struct TimerCase {
  const char* name;
  std::function<void(TimerHost&)> setup;
  long long advance;
  const char* expected;
};

TEST_F(TimerTest, FiresInDueOrderAsTimersChangeEachOther) {
  // For equal due times, b fires alone at 50; at 100 both are due, and a, created first, fires
  // before b.
  const std::vector<TimerCase> cases = {
      {"single fires once", [](TimerHost& h) { h.Add("a", 100, fw::Timer::ModeSingle); }, 350, "a@100 "},
      {"repeating fires every period within one advance",
       [](TimerHost& h) { h.Add("a", 100, fw::Timer::ModeMultiple); }, 350, "a@100 a@200 a@300 "},
      {"off never fires", [](TimerHost& h) { h.Add("a", 10, fw::Timer::ModeOff); }, 500, ""},
      {"equal due times fire in creation order",
       [](TimerHost& h) {
         h.Add("a", 100, fw::Timer::ModeMultiple);
         h.Add("b", 50, fw::Timer::ModeMultiple);
       },
       200, "b@50 a@100 b@100 b@150 a@200 b@200 "},
      {"a timer stops itself after its second fire",
       [](TimerHost& h) {
         // The state is shared so copies of the action see the same values; self receives the
         // timer's address only after AddThen returns, since the action needs the very timer being
         // created.
         auto count = std::make_shared<int>(0);
         auto self = std::make_shared<fw::Timer*>();
         *self = &h.AddThen("a", 100, fw::Timer::ModeMultiple, [count, self] {
           if (++*count == 2) (*self)->SetMode(fw::Timer::ModeOff);
         });
       },
       1000, "a@100 a@200 "},
      {"a timer started by another fires within the same advance",
       [](TimerHost& h) {
         // b is captured by reference; it lives in host.timers, so the reference stays valid for
         // the whole row.
         fw::Timer& b = h.Add("b", 50, fw::Timer::ModeOff);
         // a fires at 100 and switches b on, and b then runs full 50 ms periods from 100: 150, 200
         // and 250, all within the 260 ms advance.
         h.AddThen("a", 100, fw::Timer::ModeSingle, [&b] { b.SetMode(fw::Timer::ModeMultiple); });
       },
       260, "a@100 b@150 b@200 b@250 "},
      {"a timer stopped by an earlier one in the same instant does not fire",
       [](TimerHost& h) {
         // The pointer is filled after a is added; a comes first in creation order, so at 100 it
         // switches b off before b's turn.
         auto b = std::make_shared<fw::Timer*>();
         h.AddThen("a", 100, fw::Timer::ModeMultiple, [b] { (*b)->SetMode(fw::Timer::ModeOff); });
         *b = &h.Add("b", 100, fw::Timer::ModeMultiple);
       },
       250, "a@100 a@200 "},
      {"switching a single timer to repeating inside its action keeps it running",
       [](TimerHost& h) {
         // A single timer that switches itself to repeating inside its own action keeps firing
         // every 100 ms.
         auto self = std::make_shared<fw::Timer*>();
         *self = &h.AddThen("a", 100, fw::Timer::ModeSingle, [self] { (*self)->SetMode(fw::Timer::ModeMultiple); });
       },
       350, "a@100 a@200 a@300 "},
  };
  // Each row resets the headless world, so the clock, windows and records start over, and Implicit
  // opens a new host.
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    fw::test::Reset();
    auto& host = fw::Implicit<TimerHost>();
    c.setup(host);
    fw::test::Advance(c.advance);
    EXPECT_EQ(*host.log, c.expected);
  }
}

// Setting the mode a timer already has keeps its schedule, while switching on from off starts a
// full period from the current time.
TEST_F(TimerTest, SwitchingOnStartsAFullPeriodAndSameModeChangesNothing) {
  auto& h = fw::Implicit<TimerHost>();
  fw::Timer& a = h.Add("a", 100, fw::Timer::ModeMultiple);
  fw::Timer& b = h.Add("b", 100, fw::Timer::ModeOff);
  fw::test::Advance(30);
  a.SetMode(fw::Timer::ModeMultiple);  // same mode: still due at 100
  b.SetMode(fw::Timer::ModeSingle);    // switched on at 30: due at 130
  fw::test::Advance(100);
  EXPECT_EQ(*h.log, "a@100 b@130 ");
  // The new period counts from 130, so a fires at 180, inside the advance that ends at 190.
  a.SetPeriod(50);  // restarts the period from now (130)
  fw::test::Advance(60);
  EXPECT_EQ(*h.log, "a@100 b@130 a@180 ");
}

TEST_F(TimerTest, TimersOfAClosedWindowNeverFireAgain) {
  auto& h = fw::Implicit<TimerHost>();
  // first keeps the log readable after the window has been destroyed.
  auto first = h.log;
  h.Add("a", 100, fw::Timer::ModeMultiple);
  fw::test::Advance(150);
  // a has fired at 100, and closing stops it before 200.
  h.Close();
  fw::test::Advance(1000);
  EXPECT_EQ(*first, "a@100 ");
  EXPECT_EQ(fw::FindOpen<TimerHost>(), nullptr);

  // Closed from inside an action: a timer due at the same instant stays silent, and a timer
  // switched on by the close handler never runs.
  auto& g = fw::Implicit<TimerHost>();
  // late starts switched off; the close handler turns it on, but it must never run.
  fw::Timer& late = g.Add("late", 500, fw::Timer::ModeOff);
  g.AddThen("closer", 100, fw::Timer::ModeMultiple, [&g, &late] {
    late.SetMode(fw::Timer::ModeMultiple);
    g.Close();
  });
  auto log = g.log;
  // same is due at the same instant as closer but comes later in creation order, so the close
  // silences it.
  g.Add("same", 100, fw::Timer::ModeMultiple);
  // The clock has moved on since the first part, so the expected time is taken relative to start.
  const long long start = fw::test::NowMs();
  fw::test::Advance(100);
  EXPECT_EQ(*log, "closer@" + std::to_string(start + 100) + " ");
  fw::test::Advance(5000);  // also destroys the window: nothing may touch it afterwards
  EXPECT_EQ(fw::FindOpen<TimerHost>(), nullptr);
}

TEST_F(TimerTest, AnExceptionInAnActionDoesNotStopTheClock) {
  auto& h = fw::Implicit<TimerHost>();
  fw::Timer& bad = h.Add("bad", 100, fw::Timer::ModeMultiple);
  // Replacing bad's Action drops its logging; its exception is contained, and good still fires at
  // 100 and 200.
  bad.Action = [] { throw std::runtime_error("boom"); };
  h.Add("good", 100, fw::Timer::ModeMultiple);
  fw::test::Advance(200);
  EXPECT_EQ(*h.log, "good@100 good@200 ");
}

}  // namespace
