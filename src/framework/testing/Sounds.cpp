// Sound in the test worlds: the headless audio output that records, and the live one that also
// records what it was asked for and what the sound server was really given to play.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/SafePoints.h"
#include "framework/app/Scheduler.h"
#include "framework/audio/LiveAudio.h"
#include "framework/platform/Platform.h"
#include "framework/testing/HeadlessPlatform.h"
#include "framework/testing/HeardLog.h"
#include "framework/testing/Testing.h"

namespace fw::test {

namespace {

class RecordingLiveAudio final : public detail::audio::LiveAudio {
 public:
  explicit RecordingLiveAudio(detail::audio::PulseOutput::Options options)
      : LiveAudio(std::move(options)), log(plays(), false) {}
  // The output's thread ends before the log it writes to goes.
  ~RecordingLiveAudio() override { Shutdown(); }
  bool Play(Owner owner, std::shared_ptr<const detail::audio::Pcm> pcm, int durationMs, int volume,
            const std::string& label) override {
    if (!LiveAudio::Play(owner, std::move(pcm), durationMs, volume, label)) return false;
    Recorded().sounds.push_back({label, volume, detail::NowMs()});
    return true;
  }
  bool Speak(const std::string& text) override {
    if (!LiveAudio::Speak(text)) return false;
    Recorded().spoken.push_back(text);
    return true;
  }
  HeardLog log;
};

// The recording live output, when the run-time is the recording live one.
RecordingLiveAudio* RecordingOutput() {
  return dynamic_cast<RecordingLiveAudio*>(&platform::Current().AudioOutput());
}

}  // namespace

std::unique_ptr<platform::Audio> NewRecordingLiveAudio(LiveSoundKeep keep) {
  detail::audio::PulseOutput::Options options;
  if (keep.spareForMs > 0) options.mix.spareForMs = keep.spareForMs;
  if (keep.keepMs > 0) options.mix.keepMs = keep.keepMs;
  return std::make_unique<RecordingLiveAudio>(std::move(options));
}

// --- the headless output -----------------------------------------------------------------------

bool HeadlessAudio::Play(Owner owner, std::shared_ptr<const detail::audio::Pcm>, int, int volume,
                         const std::string& label) {
  Recorded().sounds.push_back({label, volume, detail::NowMs()});
  World& w = TheWorld();
  const auto it = w.pollScripts.find(label);
  w.polls[owner] = it == w.pollScripts.end() ? 0 : it->second;
  if (it != w.pollScripts.end()) w.pollScripts.erase(it);
  return true;
}

void HeadlessAudio::Stop(Owner owner) { TheWorld().polls.erase(owner); }

bool HeadlessAudio::IsPlaying(Owner owner) {
  auto& polls = TheWorld().polls;
  const auto it = polls.find(owner);
  if (it == polls.end() || it->second <= 0) return false;
  --it->second;
  return true;
}

bool HeadlessAudio::Speak(const std::string& text) {
  Recorded().spoken.push_back(text);
  return true;
}

// Deterministic: only the scripted polls decide, and they run out.
void HeadlessAudio::Wait(int, const std::function<bool()>& playing) {
  while (playing()) detail::PumpEvents();
}

// --- test controls -----------------------------------------------------------------------------

void SetSoundPlayingPolls(const std::string& name, int polls) { TheWorld().pollScripts[name] = polls; }

void RecordLiveAudio(bool on) {
  if (RecordingLiveAudio* out = RecordingOutput()) out->log.SetOn(on);
}

void CloseLiveAudio() {
  if (RecordingLiveAudio* out = RecordingOutput()) out->Shutdown();
}

std::vector<HeardSound> LiveAudioHeard() {
  std::vector<HeardSound> heard;
  RecordingLiveAudio* out = RecordingOutput();
  if (!out) return heard;
  for (const Heard& m : out->log.Entries())
    heard.push_back(
        {m.label, m.speech, m.firstMs, m.lastMs, m.voicedFromMs, m.voicedToMs, m.gain, m.peak, m.energy, m.placedAheadMs});
  return heard;
}

}  // namespace fw::test
