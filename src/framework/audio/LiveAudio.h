#pragma once
// The live program's audio output: the plays asked for, the output device that hands them to
// the sound server, and the speech that adds its words, owned by the live platform and stopped
// in order (speech, then the output's thread, then the plays left). The output starts with the
// first play or text, so nothing before it waits for the sound server. Framework-private.
#include <memory>
#include <mutex>
#include <string>

#include "framework/audio/Plays.h"
#include "framework/audio/PulseOutput.h"
#include "framework/audio/Speech.h"
#include "framework/platform/Platform.h"

namespace fw::detail::audio {

class LiveAudio : public platform::Audio {
 public:
  LiveAudio();
  // With the output's own settings (its server, its timings).
  explicit LiveAudio(PulseOutput::Options options);
  ~LiveAudio() override;
  LiveAudio(const LiveAudio&) = delete;
  LiveAudio& operator=(const LiveAudio&) = delete;

  bool Play(Owner owner, std::shared_ptr<const Pcm> pcm, int durationMs, int volume,
            const std::string& label) override;
  void Stop(Owner owner) override;
  bool IsPlaying(Owner owner) override;
  bool Speak(const std::string& text) override;
  void Attend() override;
  void Wait(int durationMs, const std::function<bool()>& playing) override;
  void Shutdown() override;

 protected:
  // The plays, for the test world's log of what was heard.
  Plays& plays() { return plays_; }

 private:
  // Whether sounds can be heard: not known yet (plays wait for the output), yes, or no (plays
  // and texts are dropped and nothing counts as playing, until a server answers again).
  enum class State { Unknown, On, Off };
  State CurrentState();
  PulseOutput* Output();  // under m_
  void OutputChanged(PulseOutput::State state);  // on the output's thread

  PulseOutput::Options options_;
  Plays plays_;
  Speech speech_;
  std::mutex m_;  // the output's start and end
  std::unique_ptr<PulseOutput> output_;
  bool shutDown_ = false;
};

}  // namespace fw::detail::audio
