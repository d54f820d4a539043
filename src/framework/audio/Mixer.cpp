// Mixing the plays into the output's samples, and knowing when each has been heard.
#include "framework/audio/Mixer.h"

#include <algorithm>

namespace fw::detail::audio {
namespace {

// Truncates: 441 frames are 10 ms, but 440 frames are 9 ms (440000 / 44100 is 9.97).
long long FramesMs(std::size_t frames) { return static_cast<long long>(frames) * 1000 / kRate; }

}  // namespace

Mixer::Mixer(long long marginMs) : marginMs_(marginMs) {}

void Mixer::Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
                 long long nowMs) {
  // Checked before the lock, so an empty play sets no bound and does not wake the output.
  if (!pcm || pcm->samples.empty()) return;
  std::lock_guard lock(m_);
  // The bound only grows: a 1000 ms play asked at 0 with a 300 ms margin sets 1300, and a 200 ms
  // play asked at 500 leaves it there.
  long long& bound = bound_[owner];
  bound = std::max(bound, nowMs + pcm->DurationMs() + marginMs_);
  voices_.push_back({owner, std::move(pcm), 0, gain, std::move(label), speech, nowMs, -1});
  if (onPlay_) onPlay_();
}

void Mixer::Stop(VoiceOwner owner) {
  std::lock_guard lock(m_);
  // Unlike Clear, the plays leave without onEnded being told.
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
  heardUntil_.erase(owner);
  bound_.erase(owner);
}

bool Mixer::Late(const Voice& v, long long nowMs) const {
  return v.firstMs < 0 && nowMs > v.askedMs + v.pcm->DurationMs() + marginMs_;
}

bool Mixer::Playing(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  const auto bound = bound_.find(owner);
  // Past its bound an owner is not playing, even with a voice still waiting or mixing.
  if (bound == bound_.end() || nowMs >= bound->second) return false;
  if (std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; }))
    return true;
  // With none of its voices left in the mixer, the owner plays until its last mixed sample is
  // heard.
  const auto heard = heardUntil_.find(owner);
  return heard != heardUntil_.end() && nowMs < heard->second;
}

bool Mixer::Mixing(VoiceOwner owner) const {
  std::lock_guard lock(m_);
  return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
}

bool Mixer::Idle() const {
  std::lock_guard lock(m_);
  return voices_.empty();
}

void Mixer::Clear() {
  std::vector<VoiceOwner> dropped;
  {
    std::lock_guard lock(m_);
    // Owners are gathered under the lock and told after it, so onEnded may call back into the
    // mixer without deadlock.
    for (const Voice& v : voices_) dropped.push_back(v.owner);
    voices_.clear();
    heardUntil_.clear();
    bound_.clear();
  }
  if (onEnded_)
    for (VoiceOwner owner : dropped) onEnded_(owner);
}

void Mixer::Mix(float* out, std::size_t frames, long long nowMs, long long heardAtMs) {
  std::fill(out, out + frames, 0.0f);
  std::vector<VoiceOwner> ended;
  std::vector<MixedPlay> mixed;
  {
    std::lock_guard lock(m_);
    for (Voice& v : voices_) {
      if (v.firstMs < 0) {
        // A voice not yet mixed is dropped unheard once its length plus margin since the ask has
        // passed; the reset marks it for the erase below.
        if (Late(v, nowMs)) {
          ended.push_back(v.owner);
          v.pcm.reset();  // dropped unheard
          continue;
        }
        // Set once, from the chunk it first sounds in.
        v.firstMs = heardAtMs;
      }
      const std::vector<float>& in = v.pcm->samples;
      // Less than frames only in its last chunk.
      const std::size_t n = std::min(frames, in.size() - v.pos);
      for (std::size_t i = 0; i < n; ++i) out[i] += v.gain * in[v.pos + i];
      v.pos += n;
      if (v.pos < in.size()) continue;
      // Heard until the end of its last chunk: at heardAtMs 1000 with 441 frames left, 1010.
      const long long lastMs = heardAtMs + FramesMs(n);
      long long& until = heardUntil_[v.owner];
      until = std::max(until, lastMs);
      // The label is moved because the voice is about to go; the pcm is copied, because it is
      // reset next.
      if (onMixed_) mixed.push_back({std::move(v.label), v.speech, v.pcm, v.gain, v.firstMs, lastMs});
      ended.push_back(v.owner);
      v.pcm.reset();
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.pcm; });
  }
  // Clamped only after all voices are summed, as overlapping plays may pass -1..1.
  for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  for (const MixedPlay& play : mixed) onMixed_(play);
  if (onEnded_)
    for (VoiceOwner owner : ended) onEnded_(owner);
}

void Mixer::SetOnEnded(std::function<void(VoiceOwner)> fn) { onEnded_ = std::move(fn); }

void Mixer::SetOnPlay(std::function<void()> fn) {
  std::lock_guard lock(m_);
  onPlay_ = std::move(fn);
}

void Mixer::SetOnMixed(std::function<void(const MixedPlay&)> fn) { onMixed_ = std::move(fn); }

}  // namespace fw::detail::audio
