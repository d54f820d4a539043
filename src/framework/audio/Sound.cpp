// Sounds from .wav files and queued speech. Where they are heard (or recorded) is the
// platform's audio output.
#include "framework/audio/Sound.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "framework/audio/WavFile.h"
#include "framework/platform/Platform.h"
#include "framework/windows/Window.h"

namespace fw {
namespace {

// Each call looks up the current platform's audio output instead of keeping it, and every member
// below goes through it.
platform::Audio& Output() { return platform::Current().AudioOutput(); }

}  // namespace

struct Sound::Impl {
  std::string name;
  int durationMs = 0;
  int volume = 100;
  bool nil = false;
  std::shared_ptr<const detail::audio::Pcm> pcm;
};

Sound::Sound(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

// Plays are keyed by this Impl's address, so they are stopped before that address is freed and
// could be reused.
Sound::~Sound() { Output().Stop(d_.get()); }

std::unique_ptr<Sound> Sound::Open(const std::string& path) {
  std::optional<detail::audio::WavSound> wav = detail::audio::ReadWav(path);
  if (!wav) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->name = std::filesystem::path(path).stem().string();
  impl->durationMs = wav->durationMs;
  impl->pcm = std::move(wav->pcm);
  return std::unique_ptr<Sound>(new Sound(std::move(impl)));
}

std::unique_ptr<Sound> Sound::Silent(const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->name = name;
  impl->nil = true;
  return std::unique_ptr<Sound>(new Sound(std::move(impl)));
}

void Sound::Play() {
  if (d_->nil) return;
  Output().Play(d_.get(), d_->pcm, d_->durationMs, d_->volume, d_->name);
}

void Sound::Stop() { Output().Stop(d_.get()); }

bool Sound::IsPlaying() const { return !d_->nil && Output().IsPlaying(d_.get()); }

int Sound::Volume() const { return d_->volume; }

// For example 150 is kept as 100 and -5 as 0.
void Sound::SetVolume(int volume) { d_->volume = std::clamp(volume, 0, 100); }

int Sound::DurationMs() const { return d_->durationMs; }

const std::string& Sound::Name() const { return d_->name; }

bool Sound::IsNil() const { return d_->nil; }

void WaitForSound(const Sound* sound, const Window* owner) {
  if (!sound || sound->IsNil()) return;
  // The sound and owner are captured by pointer, so both must outlive Wait; waiting continues only
  // while the sound plays and the owner has not begun closing.
  Output().Wait(sound->DurationMs(), [sound, owner] { return sound->IsPlaying() && !(owner && owner->IsClosing()); });
}

void Speak(const std::string& text) { Output().Speak(text); }

}  // namespace fw
