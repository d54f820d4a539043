#pragma once
// The live audio system as the live audio output (LiveAudio) uses it: one mixer, the output device around it, and the
// speech that feeds it. Started by the first play or text, stopped by Shutdown (or at exit).
// Never used headless.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/Mixer.h"
#include "framework/audio/Pcm.h"

namespace fw::detail::audio {

// Whether sounds can be heard: not known yet (plays wait for the output), yes, or no (plays
// and texts are dropped and nothing counts as playing, until a server answers again).
enum class State { Unknown, On, Off };
State CurrentState();

// How long past its length a play may still count as playing: the output's buffer and the
// sound server's start-up, nothing more. A play still waiting for the output then is dropped.
constexpr int kPlayingMarginMs = 300;

// Heard once the output runs, at once when it already does. The play may overlap others.
void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, const std::string& label);
void Stop(VoiceOwner owner);
// True while a play of the owner is still to be heard: waiting, being mixed, or still on its
// way through the server.
bool Playing(VoiceOwner owner);

// Texts are synthesised and heard one after another, none cut off; of a long backlog the most
// recent are kept.
void Speak(const std::string& text);

// The live test's log of what the mixer really mixed.
void LogMixed(bool on);
std::vector<Mixed> MixedLog();

// Stops speech and the output, their threads joined and the server connection closed. Also
// run at exit, should the program end without it.
void Shutdown();

}  // namespace fw::detail::audio
