#pragma once
// The live program's audio: sounds and texts go to the one mixer, output device and speech
// (Audio.h). Framework-private.
#include <chrono>
#include <unordered_map>

#include "framework/platform/Platform.h"

namespace fw::detail::audio {

class LiveAudio : public platform::Audio {
 public:
  bool Play(Owner owner, std::shared_ptr<const Pcm> pcm, int durationMs, int volume,
            const std::string& label) override;
  void Stop(Owner owner) override;
  bool IsPlaying(Owner owner) override;
  bool Speak(const std::string& text) override;
  void Wait(int durationMs, const std::function<bool()>& playing) override;
  void Shutdown() override;

 private:
  using Clock = std::chrono::steady_clock;
  // When each owner's last play stops counting as playing, whatever the output says: its
  // length and a margin after it was asked for.
  std::unordered_map<Owner, Clock::time_point> until_;
  bool shutDown_ = false;
};

}  // namespace fw::detail::audio
