#pragma once
// Timers. All timers run on one clock, the platform's: live, the Qt event loop. (In the
// headless test world, a manual clock that fires due timers in time order only when a test
// advances it.)
#include <functional>

namespace fw {

class Window;

class Timer {
 public:
  enum { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

  // A timer belongs to a window: closing the window stops it before anything else runs.
  explicit Timer(Window* owner, int periodMs = 1000, int mode = ModeOff);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Period() const { return period_; }
  // A running timer starts a new period from now.
  void SetPeriod(int ms);
  int Mode() const { return mode_; }
  // Switching a stopped timer on starts its first period from now; setting the mode it
  // already has changes nothing. Safe inside any timer's action, its own included.
  void SetMode(int mode);
  void Reset();  // restarts the current period from now

  std::function<void()> Action;

 private:
  friend struct Scheduler;
  void fire();

  Window* owner_;
  int period_;
  int mode_ = ModeOff;
  long long due_ = 0;
  long long seq_ = 0;
};

}  // namespace fw
