// The audio system's one instance: the mixer, the speech and the output, tied together.
#include "framework/audio/Audio.h"

#include <QCoreApplication>

#include <cstdlib>
#include <mutex>

#include "framework/audio/PulseOutput.h"
#include "framework/audio/Speech.h"
#include "framework/app/Scheduler.h"

namespace fw::detail::audio {
namespace {

// A player who types faster than words are spoken should hear recent words, not a backlog
// from a minute ago.
constexpr std::size_t kMaxPendingSpeech = 8;

long long Now() { return NowMs(); }

struct System {
  System() {
    mixer.SetOnEnded([this](VoiceOwner owner) {
      if (owner == speech.Owner()) speech.Ended();
    });
  }
  Mixer mixer{kPlayingMarginMs};
  Speech speech{mixer, kMaxPendingSpeech, &Now};
  std::mutex m;  // the output's start and end
  std::unique_ptr<PulseOutput> output;
  bool shutDown = false;
};

// Never destroyed: an exit that skips Shutdown still finds it whole.
System& S() {
  static auto* s = new System;
  return *s;
}

// On the output's thread.
void OutputChanged(PulseOutput::State state) {
  System& s = S();
  switch (state) {
    case PulseOutput::State::Off:
      // What was asked for is dropped; while off, nothing more is taken (Play, Speak), so
      // nothing from the gap is played in a burst once a server answers again.
      s.mixer.Clear();
      s.speech.SetGate(Speech::Gate::Drop);
      break;
    case PulseOutput::State::On:
      s.speech.SetGate(Speech::Gate::Go);
      break;
    case PulseOutput::State::Connecting:
      break;
  }
}

// The first play or text starts the output; nothing before it waits for the sound server.
PulseOutput* Output(System& s) {
  if (!s.output && !s.shutDown) {
    PulseOutput::Options options;
    options.appName = QCoreApplication::applicationName().toStdString();
    s.output = std::make_unique<PulseOutput>(s.mixer, &Now, &OutputChanged, options);
    // Should the program end without Shutdown (an exit() deep in a library, when the
    // display goes away at the end of a session), the threads still end before the
    // program's static objects go.
    static const bool atExit = std::atexit([] { Shutdown(); }) == 0;
    (void)atExit;
  }
  return s.output.get();
}

State StateOf(const System& s) {
  if (!s.output) return s.shutDown ? State::Off : State::Unknown;
  switch (s.output->state()) {
    case PulseOutput::State::On: return State::On;
    case PulseOutput::State::Off: return State::Off;
    case PulseOutput::State::Connecting: return State::Unknown;
  }
  return State::Off;
}

}  // namespace

State CurrentState() {
  System& s = S();
  std::lock_guard lock(s.m);
  return StateOf(s);
}

void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, const std::string& label) {
  System& s = S();
  std::lock_guard lock(s.m);
  if (!Output(s) || StateOf(s) == State::Off) return;
  s.mixer.Play(owner, std::move(pcm), gain, label, false, Now());
}

void Stop(VoiceOwner owner) { S().mixer.Stop(owner); }

bool Playing(VoiceOwner owner) {
  System& s = S();
  if (CurrentState() == State::Off) return false;
  return s.mixer.Playing(owner, Now());
}

void Speak(const std::string& text) {
  System& s = S();
  std::lock_guard lock(s.m);
  if (!Output(s) || StateOf(s) == State::Off) return;
  s.speech.Say(text);
}

void LogMixed(bool on) { S().mixer.LogMixed(on); }

std::vector<Mixed> MixedLog() { return S().mixer.MixedLog(); }

void Shutdown() {
  System& s = S();
  std::lock_guard lock(s.m);
  s.shutDown = true;
  s.speech.Stop();
  s.output.reset();
  s.mixer.Clear();
}

}  // namespace fw::detail::audio
