#pragma once
// The headless world's platform: a manual clock, recorders for what the live program would
// show or send, a temporary folder for every folder, seeded or scripted random numbers, and the
// test's hooks. Private to the test support library.
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Testing.h"
#include "framework/platform/Platform.h"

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
};

World& TheWorld();
// The temporary root, made when first asked for.
std::string Root();
// Everything but the windows as a fresh test finds it.
void ResetServices();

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

  bool RecordsSound() override { return true; }
  void SoundPlayed(const std::string& name, int volume, long long atMs) override;
  void Spoken(const std::string& text) override;

  // Every test starts from a fresh world; the first one too.
  void Started() override { ResetServices(); }
  void Shutdown() override;
};

// The message channels of the headless world (Channels.cpp).
std::unique_ptr<platform::MessageChannel> NewChannel(UdpBackend backend);

}  // namespace fw::test
