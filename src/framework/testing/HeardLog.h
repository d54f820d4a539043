#pragma once
// What the sound server was given to play, as tests read it: each play the server started, when
// it is heard, where its samples stand out from silence (speech has a silent lead-in and
// lead-out) and how loud they are there. Only the test world keeps such a log; the game's plays
// tell nobody.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "framework/audio/Plays.h"

namespace fw::test {

struct Heard {
  std::string label;
  bool speech = false;
  long long firstMs = 0;
  long long lastMs = 0;
  long long voicedFromMs = 0;
  long long voicedToMs = 0;
  // The samples as played (times the gain, 0..1): their peak, and their energy (the sum of
  // squares, over the rate) from the first to the last sample that stands out.
  float gain = 1;
  float peak = 0;
  double energy = 0;
  long long placedAheadMs = 0;  // past where the server read
};

class HeardLog {
 public:
  // Listens to the plays from now on (before anything is played); keeps entries while on.
  explicit HeardLog(detail::audio::Plays& plays, bool on = true);
  // Turning it on clears it.
  void SetOn(bool on);
  std::vector<Heard> Entries() const;

 private:
  mutable std::mutex m_;
  std::atomic<bool> on_;
  std::vector<Heard> entries_;
};

// The same, of one play.
Heard Describe(const detail::audio::PlayHeard& play);

}  // namespace fw::test
