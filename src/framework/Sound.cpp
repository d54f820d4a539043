// Sounds from .wav files and queued speech. Live, they are mixed into one audio output
// (AudioOutput.cpp) once it is known that one exists; headless, they are recorded.
#include "framework/Sound.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/detail/Audio.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"
#include "framework/platform/Platform.h"

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

// How long past its length a sound may still count as playing: covers the output's buffer and
// the sound server's start-up latency, nothing more.
constexpr int kPlayingMarginMs = 300;
// A player who types faster than words are spoken should hear recent words, not a backlog
// from a minute ago.
constexpr std::size_t kMaxPendingSpeech = 8;

bool Headless() { return platform::Current().RecordsSound(); }

bool AudioOff() { return detail::audio::CurrentState() == detail::audio::State::Off; }

std::uint32_t U16(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
std::uint32_t U32(const char* p) { return U16(p) | U16(p + 2) << 16; }

// One sample of a PCM or float WAV file as -1..1.
float Sample(const char* p, int bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, sizeof f);
      return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    double d;
    std::memcpy(&d, p, sizeof d);
    return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f;
  }
  switch (bits) {
    case 8: return (static_cast<unsigned char>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: return static_cast<std::int32_t>(U16(p) << 8 | static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 24) / 2147483648.0f;
    default: return static_cast<std::int32_t>(U32(p)) / 2147483648.0f;
  }
}

// A decoded WAV file: its length and its samples, mixed down to mono. Nothing when the file
// is missing or is not an uncompressed WAV file; a truncated file keeps what is there.
struct Wav {
  int durationMs = 0;
  std::shared_ptr<detail::Pcm> pcm;
};

std::optional<Wav> ReadWav(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray riff = file.read(12);
  if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
  const qint64 fileSize = file.size();
  std::uint32_t channels = 0, sampleRate = 0, blockAlign = 0, bits = 0;
  bool isFloat = false;
  bool haveFormat = false;
  for (int chunks = 0; chunks < 1000; ++chunks) {
    const QByteArray header = file.read(8);
    if (header.size() != 8) return std::nullopt;
    const std::uint32_t size = U32(header.constData() + 4);
    const qint64 body = file.pos();
    if (header.startsWith("fmt ")) {
      if (size < 16) return std::nullopt;
      const QByteArray fmt = file.read(std::min<std::uint32_t>(size, 40));
      if (fmt.size() < 16) return std::nullopt;
      std::uint32_t tag = U16(fmt.constData());
      channels = U16(fmt.constData() + 2);
      sampleRate = U32(fmt.constData() + 4);
      blockAlign = U16(fmt.constData() + 12);
      bits = U16(fmt.constData() + 14);
      if (tag == 0xFFFE && fmt.size() >= 26) tag = U16(fmt.constData() + 24);  // extensible: its sub-format
      isFloat = tag == 3;
      // Compressed formats are not played: silent rather than noise.
      if (tag != 1 && tag != 3) return std::nullopt;
      if (isFloat ? bits != 32 && bits != 64 : bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
      if (channels == 0 || sampleRate == 0 || blockAlign < channels * (bits / 8)) return std::nullopt;
      haveFormat = true;
    } else if (header.startsWith("data")) {
      if (!haveFormat) return std::nullopt;
      // A truncated file (or a streaming header's 0xFFFFFFFF) plays only what is there.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(fileSize - body));
      const QByteArray data = file.read(static_cast<qint64>(std::min<std::uint64_t>(bytes, 64u << 20)));
      Wav wav;
      wav.pcm = std::make_shared<detail::Pcm>();
      wav.pcm->rate = static_cast<int>(std::min<std::uint32_t>(sampleRate, 1000000));
      const std::size_t frames = static_cast<std::size_t>(data.size()) / blockAlign;
      wav.pcm->samples.reserve(frames);
      const int sampleBytes = static_cast<int>(bits / 8);
      for (std::size_t f = 0; f < frames; ++f) {
        const char* frame = data.constData() + f * blockAlign;
        float sum = 0;
        for (std::uint32_t c = 0; c < channels; ++c) sum += Sample(frame + c * sampleBytes, static_cast<int>(bits), isFloat);
        wav.pcm->samples.push_back(sum / static_cast<float>(channels));
      }
      wav.durationMs = static_cast<int>(std::min<std::uint64_t>(frames * 1000ull / sampleRate, INT32_MAX));
      return wav;
    }
    if (!file.seek(body + size + (size & 1))) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

struct Sound::Impl {
  std::string name;
  int durationMs = 0;
  int volume = 100;
  bool nil = false;
  std::shared_ptr<const detail::Pcm> pcm;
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
  std::optional<Wav> wav = ReadWav(path);
  if (!wav) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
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
  if (elapsed.count() > static_cast<long long>(d_->durationMs) + kPlayingMarginMs) return false;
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
  const auto deadline = Clock::now() + std::chrono::milliseconds(sound->DurationMs() + kPlayingMarginMs);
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
  detail::audio::Speak(text, kMaxPendingSpeech);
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
