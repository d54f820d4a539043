#pragma once
// Random numbers.
#include <memory>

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

}  // namespace fw
