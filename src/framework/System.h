#pragma once
// System services: random numbers, message box, browser, beep, version query, yields.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A random generator. Live: seeded from entropy. Headless: seeded from the test's seed, and
// a test may script the next values of one generator with Script().
class Random {
 public:
  Random();
  ~Random();
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  // A random integer in [lo, hi], both included. A scripted value is returned as it is.
  int InRange(int lo, int hi);
  // Test hook: the next calls of InRange return these values in order, then the seeded
  // generator takes over again.
  void Script(std::vector<int> values);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Modal message box; headless: recorded and returns at once.
void MsgBox(const std::string& text);
// Opens a web address in the default browser; headless: recorded.
void ShowURL(const std::string& url);
void Beep();

namespace System {
// Answers a system query. Selector "sysv" gives the system version (a value that passes the
// game's check here; injectable in tests). Returns false when the call fails.
bool Gestalt(const std::string& selector, std::int32_t& result);
}  // namespace System

// Lets the framework breathe inside a long loop of the game. Never runs the game's timers,
// user input or menu actions re-entrantly, and windows repaint only once the handler is over
// (never a half-done picture); headless it does nothing.
void YieldToNextThread();

}  // namespace fw
