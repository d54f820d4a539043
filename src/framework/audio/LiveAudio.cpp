// The live program's audio: plays and texts to the output and the speech once it is known that
// an output exists; "playing" bounded by each play's length on the platform's clock.
#include "framework/audio/LiveAudio.h"

#include <QCoreApplication>

#include <thread>
#include <utility>

#include "framework/app/SafePoints.h"
#include "framework/app/Scheduler.h"

namespace fw::detail::audio {
namespace {

// What the game may ask of the sound server, which every program on the desktop shares.
Plays::Limits ServerLimits() {
  Plays::Limits limits;
  // How long past its length a play may still count as playing: the output's buffer and the
  // sound server's start-up, nothing more. A play still waiting for the output then is dropped.
  limits.marginMs = 300;
  // Sixteen plays at once: the game's own sounds overlap a few at a time (keys, a falling word,
  // a word's answer); more are only heard as noise, and each holds a channel of the server's.
  limits.channels = 16;
  limits.batch = 3;
  // Keys held while the game waited come in a rush: one click, not a stack of them. A player's
  // own keys, even a held key's repeats, come further apart.
  limits.burstMs = 20;
  return limits;
}

// A wait for a sound ends this long after its length at the latest.
constexpr int kWaitMarginMs = 300;

// A player who types faster than words are spoken should hear recent words, not a backlog
// from a minute ago.
constexpr std::size_t kMaxPendingSpeech = 8;

long long Now() { return NowMs(); }

}  // namespace

LiveAudio::LiveAudio() : LiveAudio(PulseOutput::Options{}) {}

LiveAudio::LiveAudio(PulseOutput::Options options)
    : options_(std::move(options)), plays_(ServerLimits()), speech_(plays_, kMaxPendingSpeech, &Now) {
  plays_.SetOnEnded(speech_.Owner(), [this](VoiceOwner) { speech_.Ended(); });
}

LiveAudio::~LiveAudio() { Shutdown(); }

void LiveAudio::OutputChanged(PulseOutput::State state) {
  switch (state) {
    case PulseOutput::State::Off:
      // What was asked for is dropped; while off, nothing more is taken (Play, Speak), so
      // nothing from the gap is played in a burst once a server answers again.
      plays_.Clear();
      speech_.SetGate(Speech::Gate::Drop);
      break;
    case PulseOutput::State::On:
      speech_.SetGate(Speech::Gate::Go);
      break;
    case PulseOutput::State::Connecting:
      break;
  }
}

PulseOutput* LiveAudio::Output() {
  if (!output_ && !shutDown_) {
    PulseOutput::Options options = options_;
    if (options.appName.empty()) options.appName = QCoreApplication::applicationName().toStdString();
    output_ = std::make_unique<PulseOutput>(plays_, &Now, [this](PulseOutput::State state) { OutputChanged(state); },
                                            options);
  }
  return output_.get();
}

LiveAudio::State LiveAudio::CurrentState() {
  std::lock_guard lock(m_);
  if (!output_) return shutDown_ ? State::Off : State::Unknown;
  switch (output_->state()) {
    case PulseOutput::State::On: return State::On;
    case PulseOutput::State::Off: return State::Off;
    case PulseOutput::State::Connecting: return State::Unknown;
  }
  return State::Off;
}

bool LiveAudio::Play(Owner owner, std::shared_ptr<const Pcm> pcm, int durationMs, int volume,
                     const std::string& label) {
  if (durationMs <= 0) return false;
  std::lock_guard lock(m_);
  if (!Output() || output_->state() == PulseOutput::State::Off) return false;
  // A play while the last one still sounds overlaps it, as a second key click should; one
  // past the channels is not heard.
  return plays_.Play(owner, std::move(pcm), static_cast<float>(volume) / 100.0f, label, false, Now());
}

void LiveAudio::Stop(Owner owner) { plays_.Stop(owner); }

bool LiveAudio::IsPlaying(Owner owner) {
  if (CurrentState() == State::Off) return false;
  return plays_.Playing(owner, Now());
}

bool LiveAudio::Speak(const std::string& text) {
  if (text.empty()) return false;
  std::lock_guard lock(m_);
  if (!Output() || output_->state() == PulseOutput::State::Off) return false;
  speech_.Say(text);
  return true;
}

void LiveAudio::Attend() {
  std::lock_guard lock(m_);
  if (output_) output_->Attend();
}

void LiveAudio::Wait(int durationMs, const std::function<bool()>& playing) {
  if (CurrentState() == State::Off) return;
  const long long deadline = Now() + durationMs + kWaitMarginMs;
  while (playing() && Now() < deadline) {
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void LiveAudio::Shutdown() {
  std::lock_guard lock(m_);
  shutDown_ = true;
  speech_.Stop();
  output_.reset();
  plays_.Clear();
}

}  // namespace fw::detail::audio
