// The plays asked for, and when each is heard.
#include "framework/audio/Plays.h"

#include <algorithm>
#include <utility>

namespace fw::detail::audio {

Plays::Plays(Limits limits) : limits_(limits) {}

std::vector<Plays::Voice>::iterator Plays::Drop(std::vector<Voice>::iterator it, std::vector<VoiceOwner>& ended) {
  // Only a waited-for owner's plays are told of; the next voice is returned for the callers' erase
  // loops.
  if (it->owner == waitedFor_) ended.push_back(it->owner);
  return voices_.erase(it);
}

void Plays::TellEnded(const std::vector<VoiceOwner>& ended) {
  if (onEnded_)
    for (VoiceOwner owner : ended) onEnded_(owner);
}

// Counts voices of one kind not yet over, stopped ones included, as they still hold a channel; the
// caller holds the lock.
std::size_t Plays::InUse(bool speech, long long nowMs) const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.speech == speech && !Over(v, nowMs);
  }));
}

bool Plays::Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
                 long long nowMs) {
  // Rejected before the lock, so nothing is kept and the output is not woken.
  if (!pcm || pcm->samples.empty()) return false;
  std::lock_guard lock(m_);
  // Sounds heard to their end leave here, so a game that only plays sounds keeps a short list
  // (a waited-for owner's plays leave in Settle, which tells of their end).
  std::erase_if(voices_, [&](const Voice& v) { return v.firstMs >= 0 && LastMs(v) <= nowMs && v.owner != waitedFor_; });
  // The owner's newest play absorbs this ask while it still sounds and the ask before came within
  // burstMs; as lastAskMs moves each time, asks at 0, 40 and 80 with burstMs 50 all join the play
  // of 0.
  if (!speech && limits_.burstMs > 0) {
    const auto last = std::find_if(voices_.rbegin(), voices_.rend(), [&](const Voice& v) { return v.owner == owner; });
    if (last != voices_.rend() && !last->stopped && !Over(*last, nowMs) && nowMs - last->lastAskMs < limits_.burstMs) {
      last->lastAskMs = nowMs;
      return true;
    }
  }
  const std::size_t speechChannels = 1;
  // With 16 channels, sounds may hold 15 and the speech 1.
  const std::size_t mayHold = speech ? speechChannels : limits_.channels - speechChannels;
  if (InUse(speech, nowMs) >= mayHold) return false;
  long long& bound = bound_[owner];
  bound = std::max(bound, nowMs + pcm->DurationMs() + limits_.marginMs);
  // Ids rise from 1, so each play keeps its own for the output's answers.
  voices_.push_back({nextId_++, owner, std::move(pcm), gain, std::move(label), speech, nowMs, nowMs});
  if (onAsked_) onAsked_();
  return true;
}

void Plays::Stop(VoiceOwner owner) {
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    // A play not yet with the output goes at once; one the output has is kept, stopped, until
    // over, since the server may still sound it and it holds its channel.
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->owner != owner) {
        ++it;
      } else if (!it->taken) {
        it = Drop(it, ended);
      } else {
        it->stopped = true;
        ++it;
      }
    }
    // Without its bound the owner stops counting as playing at once.
    bound_.erase(owner);
  }
  TellEnded(ended);
}

bool Plays::Playing(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  const auto bound = bound_.find(owner);
  if (bound == bound_.end() || nowMs >= bound->second) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner == owner && !v.stopped && !Over(v, nowMs); });
}

// Like Playing without the bound, so a word waiting long for the server still counts.
bool Plays::Sounding(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner == owner && !v.stopped && !Over(v, nowMs); });
}

std::size_t Plays::Held(long long nowMs) const {
  std::lock_guard lock(m_);
  return InUse(false, nowMs) + InUse(true, nowMs);
}

void Plays::Clear() {
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    for (const Voice& v : voices_)
      if (v.owner == waitedFor_) ended.push_back(v.owner);
    voices_.clear();
    bound_.clear();
  }
  TellEnded(ended);
}

std::vector<Plays::Start> Plays::TakeWaiting(long long nowMs) {
  std::vector<Start> starts;
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    for (auto it = voices_.begin(); it != voices_.end();) it = Late(*it, nowMs) ? Drop(it, ended) : it + 1;
    // While any taken play is neither started nor failed, nothing more is handed out.
    const bool unanswered = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.taken && v.firstMs < 0; });
    if (!unanswered) {
      // Newest first: an owner's older waiting plays, and what a batch has no room for, go.
      std::vector<std::size_t> batch;
      std::vector<VoiceOwner> owners;
      std::vector<Id> drop;
      // Newest first: an owner's older waiting plays and all past the batch are dropped; with
      // batch 3 and owners A to E waiting oldest to newest, E, D and C are taken and B and A
      // dropped.
      for (std::size_t i = voices_.size(); i-- > 0;) {
        const Voice& v = voices_[i];
        if (v.taken) continue;
        if (std::find(owners.begin(), owners.end(), v.owner) != owners.end() || batch.size() == limits_.batch) {
          drop.push_back(v.id);
          continue;
        }
        owners.push_back(v.owner);
        batch.push_back(i);
      }
      // Walked back from the newest-first order, so starts come oldest first.
      for (auto i = batch.rbegin(); i != batch.rend(); ++i) {
        Voice& v = voices_[*i];
        v.taken = true;
        starts.push_back({v.id, v.pcm, v.gain, v.label, v.speech});
      }
      // Dropped after marking, by id, as erasing earlier would shift the indices held in batch.
      for (auto it = voices_.begin(); it != voices_.end();)
        it = std::find(drop.begin(), drop.end(), it->id) != drop.end() ? Drop(it, ended) : it + 1;
    }
  }
  TellEnded(ended);
  return starts;
}

void Plays::Started(Id id, long long heardAtMs, long long placedAheadMs) {
  PlayHeard heard;
  {
    std::lock_guard lock(m_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // Gone after Clear or Failed: the answer is ignored.
    if (it == voices_.end()) return;
    it->firstMs = heardAtMs;
    if (!onHeard_) return;
    // Copied under the lock, told after it.
    heard = {it->label, it->speech, it->pcm, it->gain, it->firstMs, LastMs(*it), placedAheadMs};
  }
  onHeard_(heard);
}

void Plays::Failed(Id id) {
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // Its channel is freed at once; a waited-for owner hears of its end.
    if (it != voices_.end()) Drop(it, ended);
  }
  TellEnded(ended);
}

bool Plays::Wanted(Id id, long long nowMs) const {
  std::lock_guard lock(m_);
  const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // A stopped play is not wanted; a word is wanted however long it waited, a sound only until its
  // drop time.
  return it != voices_.end() && !it->stopped && (it->speech || nowMs <= DropAtMs(*it));
}

long long Plays::Settle(long long nowMs) {
  std::vector<VoiceOwner> ended;
  long long next = -1;
  {
    std::lock_guard lock(m_);
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (Over(*it, nowMs)) {
        it = Drop(it, ended);
        continue;
      }
      // Its end, or when it is dropped unheard; one asked of the server waits for the answer.
      const bool ends = it->firstMs >= 0 || (!it->taken && !it->speech);
      // A taken play still awaiting the server's answer, or a waiting word, has no known end and
      // sets no time.
      if (it->owner == waitedFor_ && ends) {
        // One past DropAtMs, as Late needs now to pass it: asked at 0, 200 ms long, margin 300, it
        // is dropped from 501.
        const long long at = it->firstMs >= 0 ? LastMs(*it) : DropAtMs(*it) + 1;
        next = next < 0 ? at : std::min(next, at);
      }
      ++it;
    }
  }
  TellEnded(ended);
  return next;
}

void Plays::SetOnEnded(VoiceOwner waitedFor, std::function<void(VoiceOwner)> fn) {
  std::lock_guard lock(m_);
  waitedFor_ = waitedFor;
  onEnded_ = std::move(fn);
}

void Plays::SetOnAsked(std::function<void()> fn) {
  std::lock_guard lock(m_);
  onAsked_ = std::move(fn);
}

void Plays::SetOnHeard(std::function<void(const PlayHeard&)> fn) {
  std::lock_guard lock(m_);
  onHeard_ = std::move(fn);
}

}  // namespace fw::detail::audio
