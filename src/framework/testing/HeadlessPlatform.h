#pragma once
// The headless world's platform: a manual clock, recorders for what the live program would
// show or send, a temporary folder for every folder, seeded or scripted random numbers, and the
// test's hooks. Private to the test support library.
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/platform/Platform.h"
#include "framework/testing/Testing.h"

namespace fw::test {

// The seed of every test's random numbers unless it sets another.
inline constexpr std::uint32_t kDefaultSeed = 0x7A4D31u;

// What a test has set up in the headless world; Reset() puts it back.
struct World {
  long long clock = 0;  // the manual clock, in ms
  std::function<double(const std::string&, int, const std::string&)> textWidth;
  std::function<void(Window&)> onOpen;
  std::function<void()> eventLoop;
  // Random numbers: each generator made since the seed was set gets a stream of its own.
  std::uint32_t seed = kDefaultSeed;
  std::uint32_t generators = 0;
  bool versionQuerySucceeds = true;
  std::int32_t version = platform::kSystemVersion;
  UdpBackend udp = UdpBackend::Recording;
  // Folders: a fresh temporary tree per test, so no test ever touches the real user's files.
  std::unique_ptr<QTemporaryDir> root;
  std::string resources;         // SetResourcesFolder(); per test
  std::string defaultResources;  // SetDefaultResourcesFolder(); what each test starts with
  std::string application;       // SetApplicationFolder(); per test
  // Sounds: polls a play of the named sound will answer "playing" (SetSoundPlayingPolls), and
  // those each sound's last play has left.
  std::map<std::string, int> pollScripts;
  std::map<platform::Audio::Owner, int> polls;
};

World& TheWorld();
// The temporary root, made when first asked for.
std::string Root();
// Everything but the windows as a fresh test finds it.
void ResetServices();

// The headless world's audio output: plays (with volume and time) and texts recorded, "playing"
// as a test scripted it, waits that never sleep (Sounds.cpp).
class HeadlessAudio final : public platform::Audio {
 public:
  bool Play(Owner owner, std::shared_ptr<const detail::audio::Pcm> pcm, int durationMs, int volume,
            const std::string& label) override;
  void Stop(Owner owner) override;
  bool IsPlaying(Owner owner) override;
  bool Speak(const std::string& text) override;
  void Wait(int durationMs, const std::function<bool()>& playing) override;
  void Shutdown() override {}
};

// The live audio output, with what went to it recorded in Recorded() on the live clock
// (Sounds.cpp).
std::unique_ptr<platform::Audio> NewRecordingLiveAudio(LiveSoundKeep keep);

class HeadlessPlatform final : public platform::Platform {
 public:
  long long NowMs() override { return TheWorld().clock; }
  // Timers fire only when a test advances the clock.
  void WakeAt(long long) override {}
  // Waits and yields do not pump: every test runs the same way every time.
  void PumpEvents(bool) override {}
  // Tests reach safe points themselves (Advance, Settle).
  void RequestSafePoint() override {}
  int RunEventLoop(Application& app) override;

  void WindowOpening(Window& w) override;
  // The offscreen platform has no stacking to change.
  void RaiseWindow(QWidget*) override {}

  void ShowMessage(const std::string& text) override;
  void OpenUrl(const std::string& url) override;
  void Beep() override;
  std::unique_ptr<platform::RandomStream> NewRandomStream() override;
  bool SystemVersion(std::int32_t& version) override;
  std::string FolderPath(platform::Folder folder) override;
  std::unique_ptr<platform::MessageChannel> NewMessageChannel() override;
  void MessageSocketDid(const std::string& operation) override;
  void MessageSent(const SentDatagram& datagram) override;

  void CanvasTextDrawn(const std::string& text, int x, int y, Color color, const std::string& font,
                       int size) override;
  std::optional<double> TextWidth(const std::string& font, int size, const std::string& text) override;

  platform::Audio& AudioOutput() override { return audio_; }

  // Every test starts from a fresh world; the first one too.
  void Started() override { ResetServices(); }
  void Shutdown() override;

 private:
  HeadlessAudio audio_;
};

// The message channels of the headless world (Channels.cpp).
std::unique_ptr<platform::MessageChannel> NewChannel(UdpBackend backend);

}  // namespace fw::test
