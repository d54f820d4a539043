#pragma once
// What a mixer mixed, as tests read it: each play mixed to its end, when it is heard, and where
// its samples stand out from silence (speech has a silent lead-in and lead-out). Only the test
// world keeps such a log; the game's mixer tells nobody.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "framework/audio/Mixer.h"

namespace fw::test {

struct Mixed {
  std::string label;
  bool speech = false;
  long long firstMs = 0;
  long long lastMs = 0;
  long long voicedFromMs = 0;
  long long voicedToMs = 0;
};

class MixLog {
 public:
  // Listens to the mixer from now on (before anything is mixed); keeps entries while on.
  explicit MixLog(detail::audio::Mixer& mixer, bool on = true);
  // Turning it on clears it.
  void SetOn(bool on);
  std::vector<Mixed> Entries() const;

 private:
  mutable std::mutex m_;
  std::atomic<bool> on_;
  std::vector<Mixed> entries_;
};

}  // namespace fw::test
