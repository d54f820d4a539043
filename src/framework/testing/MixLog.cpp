// The test world's log of what a mixer mixed.
#include "framework/testing/MixLog.h"

#include <algorithm>
#include <cmath>

namespace fw::test {
namespace {

// Uses the same voiced test as the heard log's Describe (gain-scaled magnitude over 0.05), but
// keeps only the span, not peak or energy.
Mixed Describe(const detail::audio::MixedPlay& p) {
  const std::vector<float>& in = p.pcm->samples;
  const auto voiced = [&](float x) { return std::abs(x * p.gain) > 0.05f; };
  const auto first = std::find_if(in.begin(), in.end(), voiced);
  const auto last = std::find_if(in.rbegin(), in.rend(), voiced);
  const auto at = [&](std::ptrdiff_t i) { return p.firstMs + i * 1000 / detail::audio::kRate; };
  // For an all-silent play, voicedFromMs and voicedToMs both collapse to firstMs.
  if (first == in.end()) return {p.label, p.speech, p.firstMs, p.lastMs, p.firstMs, p.firstMs};
  // in.rend() - last counts from the end and gives one past the last voiced index.
  return {p.label, p.speech, p.firstMs, p.lastMs, at(first - in.begin()), at(in.rend() - last)};
}

}  // namespace

MixLog::MixLog(detail::audio::Mixer& mixer, bool on) : on_(on) {
  mixer.SetOnMixed([this](const detail::audio::MixedPlay& p) {
    if (!on_) return;
    Mixed entry = Describe(p);
    std::lock_guard lock(m_);
    entries_.push_back(std::move(entry));
  });
}

// Clears under the lock whether turning on or off, so a test sees only plays mixed after its
// switch.
void MixLog::SetOn(bool on) {
  std::lock_guard lock(m_);
  on_ = on;
  entries_.clear();
}

std::vector<Mixed> MixLog::Entries() const {
  std::lock_guard lock(m_);
  return entries_;
}

}  // namespace fw::test
