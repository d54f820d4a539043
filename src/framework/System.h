#pragma once
// System services: random numbers, message box, browser, beep, version query, yields.
#include <cstdint>
#include <memory>
#include <string>

namespace fw {

// A random generator, seeded from entropy. (In the headless test world: from the test's seed,
// and a test may script the values of one generator.)
class Random {
 public:
  Random();
  ~Random();
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  // A random integer in [lo, hi], both included.
  int InRange(int lo, int hi);

  struct Impl;

 private:
  friend Impl& ImplOf(const Random& r);
  std::unique_ptr<Impl> d_;
};

// Modal message box.
void MsgBox(const std::string& text);
// Opens a web or mail address in the default browser; anything else is ignored.
void ShowURL(const std::string& url);
void Beep();

namespace System {
// Answers a system query. Selector "sysv" gives the system version (a value that passes the
// game's check here; injectable in tests). Returns false when the call fails.
bool Gestalt(const std::string& selector, std::int32_t& result);
}  // namespace System

// Lets the framework breathe inside a long loop of the game. Never runs the game's timers,
// user input or menu actions re-entrantly, and windows repaint only once the handler is over
// (never a half-done picture).
void YieldToNextThread();

}  // namespace fw
