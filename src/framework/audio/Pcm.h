#pragma once
// Samples as plays take them: mono, -1..1, at one rate, and the resampler that brings decoded
// files and synthesised speech to that rate.
#include <cstddef>
#include <vector>

namespace fw::detail::audio {

// The rate of every play; the sound server converts it to the device's own.
constexpr int kRate = 44100;

struct Pcm {
  std::vector<float> samples;  // at kRate
  long long DurationMs() const { return static_cast<long long>(samples.size()) * 1000 / kRate; }
};

// Brings samples at `fromRate` to kRate as they come, one at a time, so a file is converted
// while it is read and never held at its own rate. Linear interpolation: the game's sounds are
// short effects, and the same conversion before mixing was used for them from the start.
class Resampler {
 public:
  Resampler(int fromRate, std::vector<float>& out);
  void Push(const float* samples, std::size_t count);
  void Push(float sample) { Push(&sample, 1); }
  // The last samples, fading to silence as a sound's end does.
  void Finish();

 private:
  double step_;         // input samples per output sample
  double next_ = 0;     // input position of the next output sample
  long long count_ = 0; // input samples pushed
  float last_ = 0;
  std::vector<float>& out_;
};

}  // namespace fw::detail::audio
