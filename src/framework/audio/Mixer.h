#pragma once
// The mixer: plays in, samples out. It does no I/O and keeps no clock: the output asks for the
// next samples and says when the first of them will be heard, and from that the mixer knows
// when each play has been heard to its end. Safe to use from any thread.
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

// What was mixed, for the live test's log: the play's label, and the ms (on the caller's
// clock) at which its first and last samples are heard, and where they stand out from silence
// (speech has a silent lead-in and lead-out).
struct Mixed {
  std::string label;
  bool speech = false;
  long long firstMs = 0;
  long long lastMs = 0;
  long long voicedFromMs = 0;
  long long voicedToMs = 0;
};

class Mixer {
 public:
  // A play that still waits for the output `lateMs` past its own length is dropped: nobody
  // waits for it any more, and heard now it would only come late.
  explicit Mixer(long long lateMs);

  // The play starts with the next samples mixed. Empty samples are not a play.
  void Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
            long long nowMs);
  void Stop(VoiceOwner owner);
  // True while a play of the owner waits, is being mixed, or has not been heard to its end.
  bool Playing(VoiceOwner owner, long long nowMs) const;
  // True while a play of the owner waits or is being mixed.
  bool Mixing(VoiceOwner owner) const;
  // The output has gone: nothing waiting or half mixed is heard any more.
  void Clear();

  // The next `frames` samples of the output; their first is heard at `heardAtMs`.
  void Mix(float* out, std::size_t frames, long long nowMs, long long heardAtMs);
  // Told, outside the mixer's lock, of each play that has left the mixer other than by Stop:
  // mixed to its end, dropped late, or cleared. Set before anything is mixed.
  void SetOnEnded(std::function<void(VoiceOwner)> fn);

  // Keeps a log of what was mixed while on (turning it on clears it).
  void LogMixed(bool on);
  std::vector<Mixed> MixedLog() const;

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
  Mixed LogEntry(const Voice& v, long long lastMs) const;

  const long long lateMs_;
  mutable std::mutex m_;
  std::vector<Voice> voices_;
  // When the owner's last mixed sample is heard.
  std::map<VoiceOwner, long long> heardUntil_;
  std::function<void(VoiceOwner)> onEnded_;
  bool logOn_ = false;
  std::vector<Mixed> log_;
};

}  // namespace fw::detail::audio
