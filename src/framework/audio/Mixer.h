#pragma once
// The mixer: plays in, samples out. It does no I/O and keeps no clock: each call says what
// time it is on the one clock plays are timed by, and the output says, of the samples it asks
// for, when the first will be heard. From that the mixer knows when each play has been heard
// to its end. Safe to use from any thread.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/audio/Pcm.h"

namespace fw::detail::audio {

// Whose play it is: a Sound's own state, or the speech. Plays of one owner overlap.
using VoiceOwner = const void*;

// A play mixed to its end: what it was, and the ms at which its first and last samples are
// heard.
struct MixedPlay {
  std::string label;
  bool speech = false;
  std::shared_ptr<const Pcm> pcm;
  float gain = 1;
  long long firstMs = 0;
  long long lastMs = 0;
};

class Mixer {
 public:
  // A play counts as playing for at most its length and `marginMs` after it was asked for,
  // whatever the output does: a play still waiting for the output then is dropped, as nobody
  // waits for it any more and heard now it would only come late.
  explicit Mixer(long long marginMs);

  // The play starts with the next samples mixed. Empty samples are not a play.
  void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
            long long nowMs);
  void Stop(VoiceOwner owner);
  // True while a play of the owner waits, is being mixed, or has not been heard to its end;
  // never past its bound.
  bool Playing(VoiceOwner owner, long long nowMs) const;
  // True while a play of the owner waits or is being mixed.
  bool Mixing(VoiceOwner owner) const;
  // Nothing waits or is being mixed: the output may rest.
  bool Idle() const;
  // The output has gone: nothing waiting or half mixed is heard any more.
  void Clear();

  // The next `frames` samples of the output; their first is heard at `heardAtMs`.
  void Mix(float* out, std::size_t frames, long long nowMs, long long heardAtMs);

  // Listeners, each set before anything is played or mixed:
  // told, outside the mixer's lock, of each play that has left the mixer other than by Stop
  // (mixed to its end, dropped late, or cleared);
  void SetOnEnded(std::function<void(VoiceOwner)> fn);
  // told of each play as it is asked for, under the mixer's lock, so it must return at once
  // (the output wakes from its rest);
  void SetOnPlay(std::function<void()> fn);
  // told, outside the lock, of each play mixed to its end (what the test world logs as heard).
  void SetOnMixed(std::function<void(const MixedPlay&)> fn);

 private:
  struct Voice {
    VoiceOwner owner = nullptr;
    std::shared_ptr<const Pcm> pcm;
    std::size_t pos = 0;
    float gain = 1;
    std::string label;
    bool speech = false;
    long long askedMs = 0;
    long long firstMs = -1;  // -1 until it is mixed
  };
  bool Late(const Voice& v, long long nowMs) const;

  const long long marginMs_;
  mutable std::mutex m_;
  std::vector<Voice> voices_;
  // Per owner: when its last mixed sample is heard, and when its plays stop counting as playing
  // at the latest.
  std::map<VoiceOwner, long long> heardUntil_;
  std::map<VoiceOwner, long long> bound_;
  std::function<void(VoiceOwner)> onEnded_;
  std::function<void()> onPlay_;
  std::function<void(const MixedPlay&)> onMixed_;
};

}  // namespace fw::detail::audio
