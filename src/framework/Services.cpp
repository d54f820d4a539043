// The services' share of the run-time's life: start, per-test reset, shutdown, and the
// recorder that the headless backend fills.
#include <algorithm>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"

namespace fw {

namespace test {

Recorder& Recorded() {
  static Recorder recorder;
  return recorder;
}

int Recorder::CountSounds(const std::string& name) const {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const SoundPlay& p) { return p.name == name; }));
}

}  // namespace test

namespace detail {

void InitServices(bool headless) {
  // Headless, every test starts from a fresh world; the first one needs it too.
  if (headless) ResetServices();
}

void ResetServices() {
  test::Recorded() = test::Recorder{};
  ResetFiles();
  ResetSound();
  ResetSystem();
  ResetUdp();
}

void ShutdownServices() {
  // Qt objects owned by the services must go before the QApplication does.
  ShutdownSound();
  ShutdownFiles();
}

}  // namespace detail
}  // namespace fw
