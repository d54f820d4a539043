#pragma once
// The plays asked for, from the ask to the end of their sound: waiting for the output, asked of
// the sound server, heard. The server (or the output's own mix) sounds them; this knows what it
// was given and when each play is heard to its end, and keeps what the game asks of the server
// bounded: a fixed number of plays at once, one batch of asks in flight, nothing piled up for a
// server that does not answer. No I/O and no clock of its own: every call says what time it is
// on the one clock plays are timed by. Safe to use from any thread.
#include <cstddef>
#include <cstdint>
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

// A play the server has started: what it is, and the ms at which its first and last samples
// are heard.
struct PlayHeard {
  std::string label;
  bool speech = false;
  std::shared_ptr<const Pcm> pcm;
  float gain = 1;
  long long firstMs = 0;
  long long lastMs = 0;
  // How far past where the server read the output placed it, in ms (a server that starts
  // plays itself: 0).
  long long placedAheadMs = 0;
};

class Plays {
 public:
  using Id = std::uint64_t;
  // A play for the output to start.
  struct Start {
    Id id = 0;
    std::shared_ptr<const Pcm> pcm;
    float gain = 1;
    std::string label;
    bool speech = false;
  };

  struct Limits {
    // A sound counts as playing for at most its length and this long after it was asked for,
    // whatever the output does; one still waiting for the output then is dropped, as nobody
    // waits for it any more and heard now it would only come late.
    long long marginMs = 300;
    // Plays that sound at once, as a mixer's channels: a play past them is not heard. The
    // speech keeps one for its words, so a flood of sounds never silences it.
    std::size_t channels = 16;
    // Plays handed to the output at once. The next batch waits until the server has answered
    // the last, so a server that stops answering is asked one batch, not a backlog that it
    // would start all at once when it wakes.
    std::size_t batch = 3;
    // A play of a sound asked this soon after the last ask of that sound, while the play
    // before sounds, is that play (at that play's volume, to its end): keys held while the
    // game was busy are handled in one go, and a stack of one sound started together is only
    // louder. A key repeated faster than this is heard each time its sound has ended. 0:
    // every ask plays.
    long long burstMs = 0;
  };

  explicit Plays(Limits limits);

  // --- the asking side ---
  // The play waits for the output. False, and nothing kept, when it is no play (no samples)
  // or every channel it may take sounds already. True, and nothing more kept, when it joins
  // the owner's last play (see Limits::burstMs).
  bool Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
            long long nowMs);
  // The owner's plays are dropped: they no longer count as playing. What the server already
  // plays of them ends by itself (a sound is short) and holds its channel until then: a play
  // stopped there by a client that then leaves at once has brought PipeWire's sound server
  // down.
  void Stop(VoiceOwner owner);
  // True while a play of the owner waits or has not been heard to its end; never past its bound.
  bool Playing(VoiceOwner owner, long long nowMs) const;
  // True while a play of the owner waits, waits for the server's answer, or the server plays
  // it: unbounded, for the speech, whose next word must not go to a server that has not
  // answered the last.
  bool Sounding(VoiceOwner owner, long long nowMs) const;
  // The output has gone: nothing waiting or played is heard any more.
  void Clear();

  // --- the output's side ---
  // The plays to ask of the server now, oldest first: none while it has not answered the
  // last batch; of an owner's waiting plays only the newest (a burst of one sound is heard as
  // one); at most a batch, the newest. Sounds that waited too long are dropped; a spoken word
  // waits for as long as the output lives.
  std::vector<Start> TakeWaiting(long long nowMs);
  // The server plays it, heard from `heardAtMs`, placed `placedAheadMs` past where the server
  // read.
  void Started(Id id, long long heardAtMs, long long placedAheadMs = 0);
  // It will never be heard.
  void Failed(Id id);
  // Whether it is still worth starting: a sound that would only come late is not (as one that
  // waited that long is dropped); a word is, as words wait for the server.
  bool Wanted(Id id, long long nowMs) const;
  // Plays heard to their end leave. Returns when the next play that someone waits for (see
  // SetOnEnded) ends, -1 when none does.
  long long Settle(long long nowMs);
  // Plays that hold a channel now, at most `channels`.
  std::size_t Held(long long nowMs) const;

  // Listeners, each set before anything is played:
  // told, outside the lock, of each play of a waited-for owner that has ended, was dropped
  // or failed (the speech waits for its words);
  void SetOnEnded(VoiceOwner waitedFor, std::function<void(VoiceOwner)> fn);
  // told of each play asked for, under the lock, so it must return at once (the output
  // wakes);
  void SetOnAsked(std::function<void()> fn);
  // told, outside the lock, of each play the server started (what the test world logs as heard).
  void SetOnHeard(std::function<void(const PlayHeard&)> fn);

 private:
  struct Voice {
    Id id = 0;
    VoiceOwner owner = nullptr;
    std::shared_ptr<const Pcm> pcm;
    float gain = 1;
    std::string label;
    bool speech = false;
    long long askedMs = 0;
    long long lastAskMs = 0;  // asks that joined it included
    bool taken = false;      // the output has it
    bool stopped = false;    // its owner let it go; the server may still sound it
    long long firstMs = -1;  // -1 until the server plays it
  };
  long long LastMs(const Voice& v) const { return v.firstMs + v.pcm->DurationMs(); }
  // When a sound still waiting for the output is dropped; a spoken word never is.
  long long DropAtMs(const Voice& v) const { return v.askedMs + v.pcm->DurationMs() + limits_.marginMs; }
  bool Late(const Voice& v, long long nowMs) const { return !v.taken && !v.speech && nowMs > DropAtMs(v); }
  bool Over(const Voice& v, long long nowMs) const { return v.firstMs >= 0 ? LastMs(v) <= nowMs : Late(v, nowMs); }
  std::size_t InUse(bool speech, long long nowMs) const;
  // Removes the voice; a waited-for owner's is told (after the lock) through `ended`.
  std::vector<Voice>::iterator Drop(std::vector<Voice>::iterator it, std::vector<VoiceOwner>& ended);
  void TellEnded(const std::vector<VoiceOwner>& ended);

  const Limits limits_;
  mutable std::mutex m_;
  Id nextId_ = 1;
  std::vector<Voice> voices_;
  // Per owner: when its plays stop counting as playing at the latest.
  std::map<VoiceOwner, long long> bound_;
  VoiceOwner waitedFor_ = nullptr;
  std::function<void(VoiceOwner)> onEnded_;
  std::function<void()> onAsked_;
  std::function<void(const PlayHeard&)> onHeard_;
};

}  // namespace fw::detail::audio
