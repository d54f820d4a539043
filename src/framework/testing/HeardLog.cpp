// The test world's log of what the sound server was given to play.
#include "framework/testing/HeardLog.h"

#include <algorithm>
#include <cmath>

namespace fw::test {

// A sample counts as voiced when its magnitude times the gain exceeds 0.05; the first and last
// such samples bound the span whose peak and energy are measured.
Heard Describe(const detail::audio::PlayHeard& p) {
  const std::vector<float>& in = p.pcm->samples;
  const auto voiced = [&](float x) { return std::abs(x * p.gain) > 0.05f; };
  const auto first = std::find_if(in.begin(), in.end(), voiced);
  const auto last = std::find_if(in.rbegin(), in.rend(), voiced);
  // Maps a sample index to clock ms by integer division, so index kRate lands at firstMs + 1000.
  const auto at = [&](std::ptrdiff_t i) { return p.firstMs + i * 1000 / detail::audio::kRate; };
  // Silent input returns from here with an empty voiced span at firstMs and zero peak and energy.
  Heard h{p.label, p.speech, p.firstMs, p.lastMs, p.firstMs, p.firstMs, p.gain};
  h.placedAheadMs = p.placedAheadMs;
  if (first == in.end()) return h;
  h.voicedFromMs = at(first - in.begin());
  // in.rend() - last counts from the end and gives one past the last voiced index.
  h.voicedToMs = at(in.rend() - last);
  // last.base() points one past the last voiced sample, so the loop covers both voiced ends.
  for (auto it = first; it != last.base(); ++it) {
    const double x = static_cast<double>(*it) * p.gain;
    h.peak = std::max(h.peak, static_cast<float>(std::abs(x)));
    h.energy += x * x;
  }
  h.energy /= detail::audio::kRate;
  return h;
}

HeardLog::HeardLog(detail::audio::Plays& plays, bool on) : on_(on) {
  plays.SetOnHeard([this](const detail::audio::PlayHeard& p) {
    // on_ is atomic, so the output's callback can read it unlocked; only the vector needs the
    // mutex.
    if (!on_) return;
    Heard entry = Describe(p);
    std::lock_guard lock(m_);
    entries_.push_back(std::move(entry));
  });
}

void HeardLog::SetOn(bool on) {
  std::lock_guard lock(m_);
  on_ = on;
  entries_.clear();
}

std::vector<Heard> HeardLog::Entries() const {
  std::lock_guard lock(m_);
  return entries_;
}

}  // namespace fw::test
