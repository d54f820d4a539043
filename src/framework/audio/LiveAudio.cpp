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

// How long past its length a play may still count as playing: the output's buffer and the
// sound server's start-up, nothing more. A play still waiting for the output then is dropped.
constexpr int kPlayingMarginMs = 300;
// How much longer a play the server was asked for waits for its answer: a server slowed down
// by a busy machine still plays it, and a spoken word must not sound over it.
constexpr int kServerAnswerMs = 2000;

// A player who types faster than words are spoken should hear recent words, not a backlog
// from a minute ago.
constexpr std::size_t kMaxPendingSpeech = 8;

long long Now() { return NowMs(); }

}  // namespace

LiveAudio::LiveAudio() : plays_(kPlayingMarginMs, kServerAnswerMs), speech_(plays_, kMaxPendingSpeech, &Now) {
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
    PulseOutput::Options options;
    options.appName = QCoreApplication::applicationName().toStdString();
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
  // A play while the last one still sounds overlaps it, as a second key click should.
  plays_.Play(owner, std::move(pcm), static_cast<float>(volume) / 100.0f, label, false, Now());
  return true;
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

void LiveAudio::Wait(int durationMs, const std::function<bool()>& playing) {
  if (CurrentState() == State::Off) return;
  const long long deadline = Now() + durationMs + kPlayingMarginMs;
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
