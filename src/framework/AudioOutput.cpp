// The live audio output: one stream to the sound server for the whole run, fed by a mixer on
// its own thread, and speech synthesised by flite into the same mixer.
//
// Why not a QSoundEffect per sound: in Qt 6.4 a reused effect goes silent after its first plays
// while still reporting "playing", and a fresh effect per play opens a new server stream whose
// playback waits for a full buffer, so short sounds come late, in bunches, or not at all. Why
// not QTextToSpeech: its flite engine pushes audio faster than the stream takes it and fails
// ("Audio streaming error") or stays silent on every few words. A stream that never stops,
// with our own mixing, is heard every time, and it knows when each play has really ended.
#include "framework/detail/Audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "framework/detail/Internal.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace fw::detail::audio {
namespace {

// The output's buffer: short enough that a key sound follows the key, long enough that a busy
// moment of the machine does not starve the stream.
constexpr int kBufferMs = 80;
// The sound server's own delay after our buffer.
constexpr int kServerDelayMs = 40;

const char kSpeechToken = 0;
const VoiceOwner kSpeechOwner = &kSpeechToken;

struct Voice {
  VoiceOwner owner = nullptr;
  std::shared_ptr<const Pcm> pcm;
  double pos = 0;
  float gain = 1;
  std::string label;
  long long firstMs = -1;
};

struct Shared {
  std::mutex m;
  std::condition_variable speechWake;
  State state = State::Unknown;
  bool startPosted = false;
  bool shuttingDown = false;
  std::vector<Voice> voices;
  // Live-clock ms at which the owner's last mixed sample has been heard.
  std::map<VoiceOwner, long long> heardUntil;
  int rate = 44100;
  int channels = 1;
  bool floatSamples = false;
  // Speech.
  std::deque<std::string> pending;
  bool synthesising = false;
  std::thread speechThread;
  // Test log.
  bool logOn = false;
  std::vector<Mixed> log;
};

// Never destroyed: the threads may still look at it while the program ends.
Shared& S() {
  static auto* s = new Shared;
  return *s;
}

bool SpeechBusy(const Shared& s) {
  if (s.synthesising) return true;
  return std::any_of(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.owner == kSpeechOwner; });
}

Mixed LogEntry(const Voice& v, long long lastMs) {
  const std::vector<float>& in = v.pcm->samples;
  const auto voiced = [&](float x) { return std::abs(x * v.gain) > 0.05f; };
  const auto first = std::find_if(in.begin(), in.end(), voiced);
  const auto last = std::find_if(in.rbegin(), in.rend(), voiced);
  const auto at = [&](std::ptrdiff_t i) { return v.firstMs + i * 1000 / v.pcm->rate; };
  if (first == in.end()) return {v.label, v.owner == kSpeechOwner, v.firstMs, lastMs, v.firstMs, v.firstMs};
  return {v.label, v.owner == kSpeechOwner, v.firstMs, lastMs, at(first - in.begin()), at(in.rend() - last)};
}

// Mixes every voice into the next `maxlen` bytes of the stream, whose first sample is heard
// `queuedMs` from now; silence when none plays, so the stream never runs dry and the next play
// starts at once.
class Mixer {
 public:
  qint64 Mix(char* data, qint64 maxlen, long long queuedMs) {
    Shared& s = S();
    std::lock_guard lock(s.m);
    const int sampleBytes = s.floatSamples ? 4 : 2;
    const qint64 frameBytes = static_cast<qint64>(sampleBytes) * s.channels;
    const qint64 frames = maxlen / frameBytes;
    if (frames <= 0) return 0;
    mix_.assign(static_cast<std::size_t>(frames), 0.0f);
    const long long heardAt = NowMs() + queuedMs;
    bool speechEnded = false;
    for (Voice& v : s.voices) {
      const std::vector<float>& in = v.pcm->samples;
      const double step = static_cast<double>(v.pcm->rate) / s.rate;
      if (v.firstMs < 0) v.firstMs = heardAt + kServerDelayMs;
      qint64 f = 0;
      for (; f < frames && v.pos < static_cast<double>(in.size()); ++f, v.pos += step) {
        const std::size_t i = static_cast<std::size_t>(v.pos);
        const float a = in[i];
        const float b = i + 1 < in.size() ? in[i + 1] : 0.0f;
        mix_[static_cast<std::size_t>(f)] += v.gain * (a + (b - a) * static_cast<float>(v.pos - static_cast<double>(i)));
      }
      if (v.pos >= static_cast<double>(in.size())) {
        const long long lastMs = heardAt + kServerDelayMs + f * 1000 / s.rate;
        long long& until = s.heardUntil[v.owner];
        until = std::max(until, lastMs);
        if (s.logOn) s.log.push_back(LogEntry(v, lastMs));
        speechEnded = speechEnded || v.owner == kSpeechOwner;
        v.pcm.reset();  // marks it finished
      }
    }
    std::erase_if(s.voices, [](const Voice& v) { return !v.pcm; });
    if (speechEnded) s.speechWake.notify_all();

    for (qint64 f = 0; f < frames; ++f) {
      const float x = std::clamp(mix_[static_cast<std::size_t>(f)], -1.0f, 1.0f);
      for (int c = 0; c < s.channels; ++c) {
        char* out = data + f * frameBytes + c * sampleBytes;
        if (s.floatSamples) {
          std::memcpy(out, &x, sizeof x);
        } else {
          const auto v = static_cast<std::int16_t>(x * 32767.0f);
          std::memcpy(out, &v, sizeof v);
        }
      }
    }
    return frames * frameBytes;
  }

 private:
  std::vector<float> mix_;
};

// The Qt side of the output, living on its own thread.
struct Output {
  QAudioDevice device;
  QThread thread;
  QObject* context = nullptr;  // lives on the thread
  QAudioSink* sink = nullptr;
  QIODevice* stream = nullptr;  // owned by the sink
  QTimer* feed = nullptr;
  Mixer mixer;
  QByteArray block;
};

Output*& TheOutput() {
  static Output* output = nullptr;
  return output;
}

void Feed(Output* out, const QAudioFormat& format);

void TurnOff(Shared& s) {
  s.state = State::Off;
  s.voices.clear();
  s.pending.clear();
  s.heardUntil.clear();
  s.speechWake.notify_all();
}

// Runs on the UI thread once the event loop runs (so after the first window is shown): asking
// Qt for the audio outputs loads the media back-end, which start-up must not wait for.
void StartOutput() {
  Shared& s = S();
  {
    std::lock_guard lock(s.m);
    if (s.state != State::Unknown || s.shuttingDown) return;
  }
  const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() && !outputs.isEmpty()) device = outputs.front();
  std::lock_guard lock(s.m);
  if (outputs.isEmpty() || device.isNull()) {
    TurnOff(s);
    return;
  }
  QAudioFormat format;
  format.setSampleRate(44100);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) {
    format = device.preferredFormat();
    if (format.sampleFormat() != QAudioFormat::Float) format.setSampleFormat(QAudioFormat::Int16);
  }
  s.rate = std::max(8000, format.sampleRate());
  s.channels = std::max(1, format.channelCount());
  s.floatSamples = format.sampleFormat() == QAudioFormat::Float;
  s.state = State::On;

  auto* out = new Output;
  out->device = device;
  TheOutput() = out;
  out->thread.setObjectName(QStringLiteral("audio output"));
  out->thread.start();
  out->context = new QObject;
  out->context->moveToThread(&out->thread);
  QMetaObject::invokeMethod(out->context, [out, format] { Feed(out, format); });
}

// On the output's thread: keeps the stream's buffer topped up in small steps, so a play is
// mixed in within a few milliseconds and heard one buffer later.
void Feed(Output* out, const QAudioFormat& format) {
  out->sink = new QAudioSink(out->device, format);
  out->sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
  out->stream = out->sink->start();
  if (!out->stream || out->sink->error() != QAudio::NoError) {
    Shared& s = S();
    std::lock_guard lock(s.m);
    TurnOff(s);
    return;
  }
  // A sound server that goes away ends the stream for good: from then on the game is silent
  // and waits for nothing.
  QObject::connect(out->sink, &QAudioSink::stateChanged, out->sink, [out](QAudio::State state) {
    if (state != QAudio::StoppedState || out->sink->error() == QAudio::NoError) return;
    Shared& s = S();
    std::lock_guard lock(s.m);
    TurnOff(s);
  });
  out->feed = new QTimer;
  out->feed->setTimerType(Qt::PreciseTimer);
  QObject::connect(out->feed, &QTimer::timeout, out->feed, [out, format] {
    const qint64 size = out->sink->bufferSize();
    const qint64 free = std::min(out->sink->bytesFree(), size);
    if (free <= 0) return;
    const long long queuedMs = format.durationForBytes(static_cast<qint32>(size - free)) / 1000;
    out->block.resize(free);
    const qint64 n = out->mixer.Mix(out->block.data(), free, queuedMs);
    if (n > 0) out->stream->write(out->block.constData(), n);
  });
  out->feed->start(10);
}

// Asks for the output at the next turn of the event loop; plays wait for it meanwhile.
void RequestStart(Shared& s) {
  if (s.startPosted || s.state != State::Unknown || !QCoreApplication::instance()) return;
  s.startPosted = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { StartOutput(); }, Qt::QueuedConnection);
}

// --- speech ------------------------------------------------------------------------------------

std::shared_ptr<const Pcm> Synthesise(cst_voice* voice, const std::string& text) {
  cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
  if (!wave) return nullptr;
  auto pcm = std::make_shared<Pcm>();
  pcm->rate = wave->sample_rate;
  const int channels = std::max(1, static_cast<int>(wave->num_channels));
  pcm->samples.reserve(static_cast<std::size_t>(wave->num_samples));
  for (int i = 0; i < wave->num_samples; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += wave->samples[i * channels + c];
    pcm->samples.push_back(sum / channels / 32768.0f);
  }
  delete_wave(wave);
  if (pcm->rate <= 0 || pcm->samples.empty()) return nullptr;
  return pcm;
}

// Takes one text at a time, and the next only when the last one has been mixed to its end.
void SpeechLoop() {
  flite_init();
  cst_voice* voice = register_cmu_us_kal16(nullptr);
  Shared& s = S();
  std::unique_lock lock(s.m);
  while (true) {
    s.speechWake.wait(lock, [&] {
      return s.shuttingDown || (s.state != State::Unknown && !s.pending.empty() && !SpeechBusy(s));
    });
    if (s.shuttingDown) return;
    if (s.state == State::Off) {
      s.pending.clear();
      continue;
    }
    const std::string text = s.pending.front();
    s.pending.pop_front();
    s.synthesising = true;
    lock.unlock();
    std::shared_ptr<const Pcm> pcm = voice ? Synthesise(voice, text) : nullptr;
    lock.lock();
    s.synthesising = false;
    if (pcm && s.state == State::On) s.voices.push_back({kSpeechOwner, std::move(pcm), 0, 1.0f, text, -1});
  }
}

}  // namespace

State CurrentState() {
  Shared& s = S();
  std::lock_guard lock(s.m);
  return s.state;
}

void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, const std::string& label) {
  if (!pcm || pcm->samples.empty() || pcm->rate <= 0) return;
  Shared& s = S();
  std::lock_guard lock(s.m);
  if (s.state == State::Off || s.shuttingDown) return;
  RequestStart(s);
  s.voices.push_back({owner, std::move(pcm), 0, gain, label, -1});
}

void Stop(VoiceOwner owner) {
  Shared& s = S();
  std::lock_guard lock(s.m);
  std::erase_if(s.voices, [owner](const Voice& v) { return v.owner == owner; });
  s.heardUntil.erase(owner);
}

bool Playing(VoiceOwner owner) {
  Shared& s = S();
  std::lock_guard lock(s.m);
  if (s.state == State::Off) return false;
  if (std::any_of(s.voices.begin(), s.voices.end(), [owner](const Voice& v) { return v.owner == owner; }))
    return true;
  const auto it = s.heardUntil.find(owner);
  return it != s.heardUntil.end() && NowMs() < it->second;
}

void Forget(VoiceOwner owner) { Stop(owner); }

void Speak(const std::string& text, std::size_t maxPending) {
  Shared& s = S();
  std::lock_guard lock(s.m);
  if (s.state == State::Off || s.shuttingDown) return;
  RequestStart(s);
  s.pending.push_back(text);
  while (s.pending.size() > maxPending) s.pending.pop_front();
  if (!s.speechThread.joinable()) s.speechThread = std::thread(SpeechLoop);
  s.speechWake.notify_all();
}

void LogMixed(bool on) {
  Shared& s = S();
  std::lock_guard lock(s.m);
  s.logOn = on;
  s.log.clear();
}

std::vector<Mixed> MixedLog() {
  Shared& s = S();
  std::lock_guard lock(s.m);
  return s.log;
}

void Shutdown() {
  Shared& s = S();
  std::thread speech;
  {
    std::lock_guard lock(s.m);
    s.shuttingDown = true;
    TurnOff(s);
    speech = std::move(s.speechThread);
  }
  if (speech.joinable()) speech.join();
  if (Output* out = TheOutput()) {
    TheOutput() = nullptr;
    QMetaObject::invokeMethod(
        out->context,
        [out] {
          delete out->feed;
          if (out->sink) out->sink->stop();
          delete out->sink;
          QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    out->thread.wait();
    delete out->context;
    delete out;
  }
}

}  // namespace fw::detail::audio
