// Mixing the plays into the output's samples, and knowing when each has been heard.
#include "framework/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace fw::detail::audio {
namespace {

long long FramesMs(std::size_t frames) { return static_cast<long long>(frames) * 1000 / kRate; }

}  // namespace

Mixer::Mixer(long long lateMs) : lateMs_(lateMs) {}

void Mixer::Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
                 long long nowMs) {
  if (!pcm || pcm->samples.empty()) return;
  std::lock_guard lock(m_);
  voices_.push_back({owner, std::move(pcm), 0, gain, std::move(label), speech, nowMs, -1});
}

void Mixer::Stop(VoiceOwner owner) {
  std::lock_guard lock(m_);
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
  heardUntil_.erase(owner);
}

bool Mixer::Late(const Voice& v, long long nowMs) const {
  return v.firstMs < 0 && nowMs > v.askedMs + v.pcm->DurationMs() + lateMs_;
}

bool Mixer::Playing(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  for (const Voice& v : voices_)
    if (v.owner == owner && !Late(v, nowMs)) return true;
  const auto it = heardUntil_.find(owner);
  return it != heardUntil_.end() && nowMs < it->second;
}

bool Mixer::Mixing(VoiceOwner owner) const {
  std::lock_guard lock(m_);
  return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
}

void Mixer::Clear() {
  std::vector<VoiceOwner> dropped;
  {
    std::lock_guard lock(m_);
    for (const Voice& v : voices_) dropped.push_back(v.owner);
    voices_.clear();
    heardUntil_.clear();
  }
  if (onEnded_)
    for (VoiceOwner owner : dropped) onEnded_(owner);
}

Mixed Mixer::LogEntry(const Voice& v, long long lastMs) const {
  const std::vector<float>& in = v.pcm->samples;
  const auto voiced = [&](float x) { return std::abs(x * v.gain) > 0.05f; };
  const auto first = std::find_if(in.begin(), in.end(), voiced);
  const auto last = std::find_if(in.rbegin(), in.rend(), voiced);
  const auto at = [&](std::ptrdiff_t i) { return v.firstMs + i * 1000 / kRate; };
  if (first == in.end()) return {v.label, v.speech, v.firstMs, lastMs, v.firstMs, v.firstMs};
  return {v.label, v.speech, v.firstMs, lastMs, at(first - in.begin()), at(in.rend() - last)};
}

void Mixer::Mix(float* out, std::size_t frames, long long nowMs, long long heardAtMs) {
  std::fill(out, out + frames, 0.0f);
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    for (Voice& v : voices_) {
      if (v.firstMs < 0) {
        if (Late(v, nowMs)) {
          ended.push_back(v.owner);
          v.pcm.reset();  // dropped unheard
          continue;
        }
        v.firstMs = heardAtMs;
      }
      const std::vector<float>& in = v.pcm->samples;
      const std::size_t n = std::min(frames, in.size() - v.pos);
      for (std::size_t i = 0; i < n; ++i) out[i] += v.gain * in[v.pos + i];
      v.pos += n;
      if (v.pos < in.size()) continue;
      const long long lastMs = heardAtMs + FramesMs(n);
      long long& until = heardUntil_[v.owner];
      until = std::max(until, lastMs);
      if (logOn_) log_.push_back(LogEntry(v, lastMs));
      ended.push_back(v.owner);
      v.pcm.reset();
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.pcm; });
  }
  for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  if (onEnded_)
    for (VoiceOwner owner : ended) onEnded_(owner);
}

void Mixer::SetOnEnded(std::function<void(VoiceOwner)> fn) { onEnded_ = std::move(fn); }

void Mixer::LogMixed(bool on) {
  std::lock_guard lock(m_);
  logOn_ = on;
  log_.clear();
}

std::vector<Mixed> Mixer::MixedLog() const {
  std::lock_guard lock(m_);
  return log_;
}

}  // namespace fw::detail::audio
