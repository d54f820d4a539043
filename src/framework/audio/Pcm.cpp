// Conversion of samples to the rate plays take.
#include "framework/audio/Pcm.h"

namespace fw::detail::audio {

Resampler::Resampler(int fromRate, std::vector<float>& out)
    : step_(static_cast<double>(fromRate) / kRate), out_(out) {}

void Resampler::Push(const float* samples, std::size_t count) {
  // Kept in locals while the output grows, which the compiler cannot assume of members.
  double next = next_;
  long long pushed = count_;
  float last = last_;
  for (std::size_t i = 0; i < count; ++i) {
    const float sample = samples[i];
    // Every output sample that lies between the last input sample and this one.
    if (pushed > 0) {
      const auto at = static_cast<double>(pushed);
      while (next < at) {
        out_.push_back(last + (sample - last) * static_cast<float>(next - (at - 1)));
        next += step_;
      }
    }
    last = sample;
    ++pushed;
  }
  next_ = next;
  count_ = pushed;
  last_ = last;
}

void Resampler::Finish() {
  if (count_ > 0) Push(0.0f);
}

}  // namespace fw::detail::audio
