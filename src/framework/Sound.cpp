// Sounds from .wav files and queued speech. Live, they play through Qt Multimedia and Qt
// TextToSpeech only when an audio output exists; headless, they are recorded.
#include "framework/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

// How long past its length a sound may still count as playing: covers the audio system's
// start-up latency, nothing more.
constexpr int kPlayingMarginMs = 300;

bool Headless() { return Runtime::headless(); }

// Qt's sound effect reports "playing" forever when there is no output, so nothing is played
// without one. Asked once: the answer does not change during a game.
bool AudioAvailable() {
  static std::optional<bool> available;
  if (!available) {
    if (!QCoreApplication::instance()) return false;
    available = !QMediaDevices::audioOutputs().isEmpty();
  }
  return *available;
}

// The WAV header: RIFF/WAVE with a "fmt " chunk and a "data" chunk. Gives the length in ms,
// or nothing when the file is missing or is not a WAV file.
std::optional<int> WavDurationMs(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto u16 = [](const char* p) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
  };
  const auto u32 = [&](const char* p) { return u16(p) | u16(p + 2) << 16; };

  const QByteArray riff = file.read(12);
  if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
  const qint64 fileSize = file.size();
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  for (int chunks = 0; chunks < 1000; ++chunks) {
    const QByteArray header = file.read(8);
    if (header.size() != 8) return std::nullopt;
    const std::uint32_t size = u32(header.constData() + 4);
    const qint64 body = file.pos();
    if (header.startsWith("fmt ")) {
      if (size < 16) return std::nullopt;
      const QByteArray fmt = file.read(16);
      if (fmt.size() != 16) return std::nullopt;
      const std::uint32_t sampleRate = u32(fmt.constData() + 4);
      const std::uint32_t blockAlign = u16(fmt.constData() + 12);
      byteRate = u32(fmt.constData() + 8);
      if (byteRate == 0) byteRate = sampleRate * blockAlign;
      if (byteRate == 0) return std::nullopt;
      haveFormat = true;
    } else if (header.startsWith("data")) {
      if (!haveFormat) return std::nullopt;
      // A truncated file (or a streaming header's 0xFFFFFFFF) plays only what is there.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(fileSize - body));
      return static_cast<int>(std::min<std::uint64_t>(bytes * 1000 / byteRate, INT32_MAX));
    }
    if (!file.seek(body + size + (size & 1))) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

struct Sound::Impl {
  std::string name;
  std::string path;
  int durationMs = 0;
  int volume = 100;
  bool nil = false;
  // Live.
  std::unique_ptr<QSoundEffect> effect;
  std::optional<Clock::time_point> startedAt;
  // Headless: polls that still answer "playing" after the last play.
  mutable int playingPolls = 0;
};

namespace {

struct SoundState {
  std::set<Sound::Impl*> sounds;            // every live Sound, to release Qt objects at shutdown
  std::map<std::string, int> playingPolls;  // SetSoundPlayingPolls, taken by the next play
  bool shutDown = false;
};

// Never destroyed: sounds cached in function statics may be released after it otherwise.
SoundState& Sounds() {
  static auto* state = new SoundState;
  return *state;
}

// --- speech ----------------------------------------------------------------------------------

// Says queued texts one after another: QTextToSpeech::say() would cut off the word being
// spoken, so the next text waits until the engine is back to Ready.
class SpeechQueue {
 public:
  void Say(const QString& text) {
    if (!Engine()) return;
    pending_.push_back(text);
    // A player who types faster than words are spoken should hear recent words, not a
    // backlog from a minute ago.
    while (pending_.size() > kMaxPending) pending_.pop_front();
    SayNext();
  }

  void Shutdown() {
    pending_.clear();
    watchdog_.reset();
    tts_.reset();
    failed_ = true;
  }

 private:
  enum class Phase { Idle, Requested, Speaking };
  static constexpr std::size_t kMaxPending = 8;
  static constexpr int kStartTimeoutMs = 3000;
  static constexpr int kSpeakTimeoutMs = 20000;

  QTextToSpeech* Engine() {
    if (failed_ || !QCoreApplication::instance()) return nullptr;
    if (tts_) return tts_.get();
    // The default engine first, then any other that starts.
    QStringList names{QString()};
    names += QTextToSpeech::availableEngines();
    for (const QString& name : names) {
      auto tts = name.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(name);
      if (tts->state() != QTextToSpeech::Error) {
        tts_ = std::move(tts);
        break;
      }
    }
    if (!tts_) {
      failed_ = true;
      return nullptr;
    }
    QObject::connect(tts_.get(), &QTextToSpeech::stateChanged, tts_.get(),
                     [this](QTextToSpeech::State state) { OnState(state); });
    watchdog_ = std::make_unique<QTimer>();
    watchdog_->setSingleShot(true);
    // An engine that never reports the end of a text must not silence the rest for good.
    QObject::connect(watchdog_.get(), &QTimer::timeout, watchdog_.get(), [this] {
      phase_ = Phase::Idle;
      SayNext();
    });
    return tts_.get();
  }

  void OnState(QTextToSpeech::State state) {
    if (state == QTextToSpeech::Error) {
      // Silent from now on; the object is released at shutdown (not inside its own signal).
      failed_ = true;
      pending_.clear();
      if (watchdog_) watchdog_->stop();
      return;
    }
    if (state == QTextToSpeech::Speaking && phase_ == Phase::Requested) {
      phase_ = Phase::Speaking;
      watchdog_->start(kSpeakTimeoutMs);
    } else if (state == QTextToSpeech::Ready) {
      if (phase_ == Phase::Speaking) {
        phase_ = Phase::Idle;
        watchdog_->stop();
      }
      // Also after the watchdog gave up on a slow text: the queue goes on once it ends.
      SayNext();
    }
  }

  void SayNext() {
    if (failed_ || !tts_ || phase_ != Phase::Idle || pending_.empty()) return;
    if (tts_->state() != QTextToSpeech::Ready) return;
    const QString text = pending_.front();
    pending_.pop_front();
    phase_ = Phase::Requested;
    watchdog_->start(kStartTimeoutMs);
    tts_->say(text);
  }

  std::unique_ptr<QTextToSpeech> tts_;
  std::unique_ptr<QTimer> watchdog_;
  std::deque<QString> pending_;
  Phase phase_ = Phase::Idle;
  bool failed_ = false;
};

// Never destroyed: its Qt objects must not outlive the QApplication, so ShutdownServices
// releases them, and a run that skips that leaks them rather than crash at exit.
SpeechQueue& Speech() {
  static auto* queue = new SpeechQueue;
  return *queue;
}

}  // namespace

// --- Sound -----------------------------------------------------------------------------------

Sound::Sound(std::unique_ptr<Impl> impl) : d_(std::move(impl)) { Sounds().sounds.insert(d_.get()); }

Sound::~Sound() { Sounds().sounds.erase(d_.get()); }

std::unique_ptr<Sound> Sound::Open(const std::string& path) {
  const std::optional<int> duration = WavDurationMs(path);
  if (!duration) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
  impl->durationMs = *duration;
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
    test::Recorded().sounds.push_back({d_->name, d_->volume, detail::NowMs()});
    auto& scripts = Sounds().playingPolls;
    const auto it = scripts.find(d_->name);
    d_->playingPolls = 0;
    if (it != scripts.end()) {
      d_->playingPolls = it->second;
      scripts.erase(it);
    }
    return;
  }
  if (Sounds().shutDown || !AudioAvailable()) return;
  if (!d_->effect) {
    d_->effect = std::make_unique<QSoundEffect>();
    d_->effect->setSource(QUrl::fromLocalFile(QString::fromStdString(d_->path)));
  }
  d_->effect->setVolume(static_cast<float>(d_->volume) / 100.0f);
  d_->effect->play();
  d_->startedAt = Clock::now();
}

void Sound::Stop() {
  d_->playingPolls = 0;
  d_->startedAt.reset();
  if (d_->effect) d_->effect->stop();
}

bool Sound::IsPlaying() const {
  if (d_->nil) return false;
  if (Headless()) {
    if (d_->playingPolls <= 0) return false;
    --d_->playingPolls;
    return true;
  }
  if (!d_->effect || !d_->startedAt) return false;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *d_->startedAt);
  if (elapsed.count() > static_cast<long long>(d_->durationMs) + kPlayingMarginMs) return false;
  const QSoundEffect::Status status = d_->effect->status();
  if (status == QSoundEffect::Error) return false;
  // While the file is still loading, the queued play has not begun yet.
  return d_->effect->isPlaying() || status == QSoundEffect::Loading;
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
  if (!AudioAvailable()) return;
  const auto deadline = Clock::now() + std::chrono::milliseconds(sound->DurationMs() + kPlayingMarginMs);
  while (sound->IsPlaying() && !closing() && Clock::now() < deadline) {
    detail::PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Speak(const std::string& text) {
  if (Headless()) {
    test::Recorded().spoken.push_back(text);
    return;
  }
  if (text.empty() || !AudioAvailable()) return;
  Speech().Say(QString::fromStdString(text));
}

namespace test {

void SetSoundPlayingPolls(const std::string& name, int polls) { Sounds().playingPolls[name] = polls; }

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
  for (Sound::Impl* s : st.sounds) {
    s->effect.reset();
    s->startedAt.reset();
  }
  Speech().Shutdown();
}

}  // namespace detail
}  // namespace fw
