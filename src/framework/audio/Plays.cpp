// The plays asked for, and when each is heard.
#include "framework/audio/Plays.h"

#include <algorithm>
#include <utility>

namespace fw::detail::audio {

Plays::Plays(long long marginMs, long long answerMs) : marginMs_(marginMs), answerMs_(answerMs) {}

bool Plays::Late(const Voice& v, long long nowMs) const { return v.firstMs < 0 && nowMs > DropAtMs(v); }

void Plays::Drop(std::vector<Voice>::iterator it, std::vector<VoiceOwner>& ended) {
  if (it->owner == waitedFor_) ended.push_back(it->owner);
  voices_.erase(it);
}

void Plays::TellEnded(const std::vector<VoiceOwner>& ended) {
  if (onEnded_)
    for (VoiceOwner owner : ended) onEnded_(owner);
}

void Plays::Play(VoiceOwner owner, std::shared_ptr<const Pcm> pcm, float gain, std::string label, bool speech,
                 long long nowMs) {
  if (!pcm || pcm->samples.empty()) return;
  std::lock_guard lock(m_);
  // Sounds heard to their end leave here, so a game that only plays sounds keeps a short list
  // (a waited-for owner's plays leave in Settle, which tells of their end).
  std::erase_if(voices_, [&](const Voice& v) { return v.firstMs >= 0 && LastMs(v) <= nowMs && v.owner != waitedFor_; });
  long long& bound = bound_[owner];
  bound = std::max(bound, nowMs + pcm->DurationMs() + marginMs_);
  voices_.push_back({nextId_++, owner, std::move(pcm), gain, std::move(label), speech, nowMs});
  if (onAsked_) onAsked_();
}

void Plays::Stop(VoiceOwner owner) {
  std::lock_guard lock(m_);
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
  bound_.erase(owner);
}

bool Plays::Playing(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  const auto bound = bound_.find(owner);
  if (bound == bound_.end() || nowMs >= bound->second) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.owner == owner && (v.firstMs < 0 ? !Late(v, nowMs) : nowMs < LastMs(v));
  });
}

bool Plays::Sounding(VoiceOwner owner, long long nowMs) const {
  std::lock_guard lock(m_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner == owner && (v.firstMs < 0 || nowMs < LastMs(v)); });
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
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->taken) {
        ++it;
      } else if (Late(*it, nowMs)) {
        if (it->owner == waitedFor_) ended.push_back(it->owner);
        it = voices_.erase(it);
      } else {
        it->taken = true;
        starts.push_back({it->id, it->pcm, it->gain, it->label, it->speech});
        ++it;
      }
    }
  }
  TellEnded(ended);
  return starts;
}

void Plays::Started(Id id, long long heardAtMs) {
  PlayHeard heard;
  {
    std::lock_guard lock(m_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    it->firstMs = heardAtMs;
    if (!onHeard_) return;
    heard = {it->label, it->speech, it->pcm, it->gain, it->firstMs, LastMs(*it)};
  }
  onHeard_(heard);
}

void Plays::Failed(Id id) {
  std::vector<VoiceOwner> ended;
  {
    std::lock_guard lock(m_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it != voices_.end()) Drop(it, ended);
  }
  TellEnded(ended);
}

long long Plays::Settle(long long nowMs) {
  std::vector<VoiceOwner> ended;
  long long next = -1;
  {
    std::lock_guard lock(m_);
    for (auto it = voices_.begin(); it != voices_.end();) {
      const bool over = it->firstMs >= 0 ? LastMs(*it) <= nowMs : Late(*it, nowMs);
      if (over) {
        if (it->owner == waitedFor_) ended.push_back(it->owner);
        it = voices_.erase(it);
        continue;
      }
      if (it->owner == waitedFor_) {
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
