// The live program's audio: plays and texts to the mixer and the speech, once it is known that
// an output exists; "playing" bounded by each play's length.
#include "framework/audio/LiveAudio.h"

#include <thread>
#include <utility>

#include "framework/app/SafePoints.h"
#include "framework/audio/Audio.h"

namespace fw::detail::audio {
namespace {

bool Off() { return CurrentState() == State::Off; }

}  // namespace

bool LiveAudio::Play(Owner owner, std::shared_ptr<const Pcm> pcm, int durationMs, int volume,
                     const std::string& label) {
  if (shutDown_ || Off() || durationMs <= 0) return false;
  // A play while the last one still sounds overlaps it, as a second key click should.
  audio::Play(owner, std::move(pcm), static_cast<float>(volume) / 100.0f, label);
  until_[owner] = Clock::now() + std::chrono::milliseconds(durationMs + kPlayingMarginMs);
  return true;
}

void LiveAudio::Stop(Owner owner) {
  until_.erase(owner);
  audio::Stop(owner);
}

bool LiveAudio::IsPlaying(Owner owner) {
  const auto it = until_.find(owner);
  if (it == until_.end() || Clock::now() > it->second) return false;
  return Playing(owner);
}

bool LiveAudio::Speak(const std::string& text) {
  if (text.empty() || shutDown_ || Off()) return false;
  audio::Speak(text);
  return true;
}

void LiveAudio::Wait(int durationMs, const std::function<bool()>& playing) {
  if (Off()) return;
  const auto deadline = Clock::now() + std::chrono::milliseconds(durationMs + kPlayingMarginMs);
  while (playing() && Clock::now() < deadline) {
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void LiveAudio::Shutdown() {
  shutDown_ = true;
  until_.clear();
  audio::Shutdown();
}

}  // namespace fw::detail::audio
