// Sounds from .wav files and queued speech. Live, they are mixed into one audio output
// (audio/) once it is known that one exists; headless, they are recorded.
#include "framework/audio/Sound.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/audio/Audio.h"
#include "framework/audio/WavFile.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"
#include "framework/platform/Platform.h"

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

bool Headless() { return platform::Current().RecordsSound(); }

bool AudioOff() { return detail::audio::CurrentState() == detail::audio::State::Off; }

}  // namespace

struct Sound::Impl {
  std::string name;
  int durationMs = 0;
  int volume = 100;
  bool nil = false;
  std::shared_ptr<const detail::audio::Pcm> pcm;
  // Live: when the last play was asked for; bounds "playing" whatever the output says.
  std::optional<Clock::time_point> playedAt;
  // Headless: polls that still answer "playing" after the last play.
  mutable int playingPolls = 0;
};

namespace {

struct SoundState {
  std::set<Sound::Impl*> sounds;            // every live Sound, to reset scripted polls
  std::map<std::string, int> playingPolls;  // SetSoundPlayingPolls, taken by the next play
  bool shutDown = false;
};

// Never destroyed: sounds cached in function statics may be released after it otherwise.
SoundState& Sounds() {
  static auto* state = new SoundState;
  return *state;
}

}  // namespace

// --- Sound -----------------------------------------------------------------------------------

Sound::Sound(std::unique_ptr<Impl> impl) : d_(std::move(impl)) { Sounds().sounds.insert(d_.get()); }

Sound::~Sound() {
  Sounds().sounds.erase(d_.get());
  if (!Headless()) detail::audio::Forget(d_.get());
}

std::unique_ptr<Sound> Sound::Open(const std::string& path) {
  std::optional<detail::audio::WavSound> wav = detail::audio::ReadWav(path);
  if (!wav) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->name = std::filesystem::path(path).stem().string();
  impl->durationMs = wav->durationMs;
  impl->pcm = std::move(wav->pcm);
  return std::make_unique<Sound>(std::move(impl));
}

std::unique_ptr<Sound> Sound::Silent(const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->name = name;
  impl->nil = true;
  return std::make_unique<Sound>(std::move(impl));
}

void Sound::Play() {
  if (d_->nil) return;
  if (Headless()) {
    platform::Current().SoundPlayed(d_->name, d_->volume, detail::NowMs());
    auto& scripts = Sounds().playingPolls;
    const auto it = scripts.find(d_->name);
    d_->playingPolls = 0;
    if (it != scripts.end()) {
      d_->playingPolls = it->second;
      scripts.erase(it);
    }
    return;
  }
  if (Sounds().shutDown || AudioOff() || d_->durationMs <= 0) return;
  platform::Current().SoundPlayed(d_->name, d_->volume, detail::NowMs());
  // A play while the last one still sounds overlaps it, as a second key click should.
  detail::audio::Play(d_.get(), d_->pcm, static_cast<float>(d_->volume) / 100.0f, d_->name);
  d_->playedAt = Clock::now();
}

void Sound::Stop() {
  d_->playingPolls = 0;
  d_->playedAt.reset();
  if (!Headless()) detail::audio::Stop(d_.get());
}

bool Sound::IsPlaying() const {
  if (d_->nil) return false;
  if (Headless()) {
    if (d_->playingPolls <= 0) return false;
    --d_->playingPolls;
    return true;
  }
  if (!d_->playedAt) return false;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *d_->playedAt);
  if (elapsed.count() > static_cast<long long>(d_->durationMs) + detail::audio::kPlayingMarginMs) return false;
  return detail::audio::Playing(d_.get());
}

int Sound::Volume() const { return d_->volume; }

void Sound::SetVolume(int volume) { d_->volume = std::clamp(volume, 0, 100); }

int Sound::DurationMs() const { return d_->durationMs; }

const std::string& Sound::Name() const { return d_->name; }

bool Sound::IsNil() const { return d_->nil; }

void WaitForSound(const Sound* sound, const Window* owner) {
  if (!sound || sound->IsNil()) return;
  const auto closing = [owner] { return owner && owner->IsClosing(); };
  if (Headless()) {
    // Deterministic: only the scripted polls decide, and they run out.
    while (sound->IsPlaying() && !closing()) detail::PumpEvents();
    return;
  }
  if (AudioOff()) return;
  const auto deadline = Clock::now() + std::chrono::milliseconds(sound->DurationMs() + detail::audio::kPlayingMarginMs);
  while (sound->IsPlaying() && !closing() && Clock::now() < deadline) {
    detail::PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Speak(const std::string& text) {
  if (Headless()) {
    platform::Current().Spoken(text);
    return;
  }
  if (text.empty() || Sounds().shutDown || AudioOff()) return;
  platform::Current().Spoken(text);
  detail::audio::Speak(text);
}

namespace test {

void SetSoundPlayingPolls(const std::string& name, int polls) { Sounds().playingPolls[name] = polls; }

void RecordLiveAudio(bool on) {
  detail::audio::LogMixed(on);
}

std::vector<HeardSound> LiveAudioHeard() {
  std::vector<HeardSound> heard;
  for (const auto& m : detail::audio::MixedLog()) heard.push_back({m.label, m.speech, m.firstMs, m.lastMs, m.voicedFromMs, m.voicedToMs});
  return heard;
}

}  // namespace test

namespace detail {

void ResetSound() {
  SoundState& st = Sounds();
  st.playingPolls.clear();
  for (Sound::Impl* s : st.sounds) s->playingPolls = 0;  // cached sounds outlive a test
}

void ShutdownSound() {
  SoundState& st = Sounds();
  st.shutDown = true;
  for (Sound::Impl* s : st.sounds) s->playedAt.reset();
  if (!Headless()) audio::Shutdown();
}

}  // namespace detail
}  // namespace fw
