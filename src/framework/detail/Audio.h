#pragma once
// The live audio output (AudioOutput.cpp): one stream to the sound server, fed by a mixer on its
// own thread, that plays decoded sounds and synthesised speech. Never used headless.
#include <memory>
#include <string>
#include <vector>

namespace fw::detail {

// Decoded samples: mono, -1..1, at their own rate.
struct Pcm {
  std::vector<float> samples;
  int rate = 0;
};

// The owner of a play: a Sound's Impl (or the speech queue). Its plays are mixed until they end,
// are stopped, or the owner is forgotten.
using VoiceOwner = const void*;

namespace audio {

// Whether sounds can be heard. Asked of Qt the first time something is played, and then only
// once the event loop runs, so that start-up never waits for the audio system.
enum class State { Unknown, On, Off };
State CurrentState();

// Queues a play; it is heard once the output runs (at once when it already does).
void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, const std::string& label);
void Stop(VoiceOwner owner);
// True while a play of the owner is still to be heard: queued, being mixed, or still in the
// output's buffer.
bool Playing(VoiceOwner owner);
void Forget(VoiceOwner owner);

// Speech: texts are synthesised and heard one after another, none cut off; at most `maxPending`
// wait, the oldest dropped first.
void Speak(const std::string& text, std::size_t maxPending);

// What the output really mixed (test log): label, and the live clock's ms at which its first and
// last samples are heard.
struct Mixed {
  std::string label;
  bool speech = false;
  long long firstMs = 0;
  long long lastMs = 0;
  // Where the samples stand out from silence (speech has silent lead-in and lead-out).
  long long voicedFromMs = 0;
  long long voicedToMs = 0;
};
void LogMixed(bool on);
std::vector<Mixed> MixedLog();

// Stops the mixer and speech threads and releases the output (before QApplication goes).
void Shutdown();

}  // namespace audio
}  // namespace fw::detail
