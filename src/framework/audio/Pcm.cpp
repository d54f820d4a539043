// Conversion of samples to the mixer's rate.
#include "framework/audio/Pcm.h"

namespace fw::detail::audio {

Resampler::Resampler(int fromRate, std::vector<float>& out)
    : step_(static_cast<double>(fromRate) / kRate), out_(out) {}

void Resampler::Push(float sample) {
  // Every output sample that lies between the last input sample and this one.
  const auto at = static_cast<double>(count_);
  if (count_ > 0) {
    while (next_ < at) {
      const auto t = static_cast<float>(next_ - (at - 1));
      out_.push_back(last_ + (sample - last_) * t);
      next_ += step_;
    }
  }
  last_ = sample;
  ++count_;
}

void Resampler::Finish() {
  if (count_ > 0) Push(0.0f);
}

}  // namespace fw::detail::audio
