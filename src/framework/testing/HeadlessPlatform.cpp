// The headless world's platform and run-times, and the test controls of its state: clock,
// recorders, random numbers, system version, folders, text widths.
#include "framework/testing/HeadlessPlatform.h"

#include <QDir>

#include <algorithm>
#include <deque>
#include <random>
#include <utility>

#include "framework/app/SafePoints.h"
#include "framework/app/Scheduler.h"
#include "framework/platform/LivePlatform.h"
#include "framework/system/RandomPrivate.h"
#include "framework/windows/Window.h"

namespace fw::test {

namespace {

// A generator of a test: the same numbers on every run, unless the test scripts them.
class ScriptedStream final : public platform::RandomStream {
 public:
  // The seed sequence mixes the world's seed with the generator's index. Each generator made since
  // seeding thus gets its own stream, and the nth generator gets the same numbers on every run.
  ScriptedStream(std::uint32_t seed, std::uint32_t index) {
    std::seed_seq seq{seed, index};
    engine_.seed(seq);
  }
  int InRange(int lo, int hi) override {
    // Scripted values come first, in order, and are not checked against [lo, hi]. Once they are
    // used up, the seeded engine answers again.
    if (!script.empty()) {
      const int value = script.front();  // returned as it is
      script.pop_front();
      return value;
    }
    return platform::UniformInRange(engine_, lo, hi);
  }
  std::deque<int> script;

 private:
  std::mt19937 engine_;
};

}  // namespace

// --- run-times ---------------------------------------------------------------------------------

HeadlessRuntime::HeadlessRuntime(int& argc, char** argv)
    : Runtime(argc, argv, std::make_unique<HeadlessPlatform>()) {}

RecordingLiveRuntime::RecordingLiveRuntime(int& argc, char** argv, LiveSoundKeep keep)
    : Runtime(argc, argv, std::make_unique<platform::LivePlatform>(NewRecordingLiveAudio(keep))) {}

// --- the world ---------------------------------------------------------------------------------

World& TheWorld() {
  // A function-local static, made on first use and shared by every test in the process.
  static World world;
  return world;
}

std::string Root() {
  World& w = TheWorld();
  // Made lazily. ResetServices drops it and calls Root again, so each test gets a fresh tree.
  if (!w.root) {
    w.root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tandrel-test-XXXXXX");
    if (w.root->isValid()) {
      QDir dir(w.root->path());
      // These are the subfolders that FolderPath hands out for preferences, shared preferences,
      // documents and the application.
      for (const char* sub : {"config", "xdg", "data", "app"}) dir.mkpath(sub);
    }
  }
  // Without a temporary folder the folders point nowhere rather than at real ones.
  return w.root->isValid() ? w.root->path().toStdString() : "/nonexistent/tandrel-test";
}

// The clock and the textWidth, onOpen and eventLoop hooks are left as they are, as is
// defaultResources, which each test's resources is copied from.
void ResetServices() {
  Recorded() = Recorder{};
  World& w = TheWorld();
  w.root.reset();  // removes the previous test's tree
  w.application.clear();
  w.resources = w.defaultResources;  // a test that pointed it elsewhere cannot leak
  Root();
  w.pollScripts.clear();
  w.polls.clear();  // sounds cached by the game outlive a test
  // Seed and count are reset together, so the first generator of every test draws from
  // (kDefaultSeed, 0).
  w.seed = kDefaultSeed;
  w.generators = 0;
  w.versionQuerySucceeds = true;
  w.version = platform::kSystemVersion;
  w.udp = UdpBackend::Recording;
}

Recorder& Recorded() {
  static Recorder recorder;
  return recorder;
}

int Recorder::CountSounds(const std::string& name) const {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const SoundPlay& p) { return p.name == name; }));
}

// --- HeadlessPlatform --------------------------------------------------------------------------

int HeadlessPlatform::RunEventLoop(Application& app) {
  // Without an event-loop hook this returns at once. Either way, objects waiting in the graveyard
  // are freed before the exit code is read.
  if (TheWorld().eventLoop) TheWorld().eventLoop();
  detail::FlushGraveyard();
  return app.ExitCode();
}

void HeadlessPlatform::WindowOpening(Window& w) {
  if (TheWorld().onOpen) TheWorld().onOpen(w);
}

void HeadlessPlatform::ShowMessage(const std::string& text) { Recorded().messages.push_back(text); }
void HeadlessPlatform::OpenUrl(const std::string& url) { Recorded().urls.push_back(url); }
void HeadlessPlatform::Beep() { ++Recorded().beeps; }

std::unique_ptr<platform::RandomStream> HeadlessPlatform::NewRandomStream() {
  World& w = TheWorld();
  // Post-increment: the first generator after seeding gets index 0, the next 1, and so on.
  return std::make_unique<ScriptedStream>(w.seed, w.generators++);
}

bool HeadlessPlatform::SystemVersion(std::int32_t& version) {
  const World& w = TheWorld();
  // When the query is set to fail, `version` is left untouched.
  if (!w.versionQuerySucceeds) return false;
  version = w.version;
  return true;
}

std::string HeadlessPlatform::FolderPath(platform::Folder folder) {
  const World& w = TheWorld();
  switch (folder) {
    case platform::Folder::Preferences: return Root() + "/config";
    case platform::Folder::SharedPreferences: return Root() + "/xdg";
    case platform::Folder::SharedDocuments: return Root() + "/data/tandrel-typing";
    // The application folder defaults to Root() + "/app" unless a test set one.
    case platform::Folder::Application: return w.application.empty() ? Root() + "/app" : w.application;
    case platform::Folder::Resources:
      if (!w.resources.empty()) return w.resources;
      // With neither folder set, this resolves to Root() + "/app/resources"; with only the
      // application folder set, to "resources" under it.
      return FolderItem(FolderPath(platform::Folder::Application)).Child("resources").NativePath();
  }
  // Reached only for a value outside the listed folders, and yields an empty path.
  return {};
}

std::unique_ptr<platform::MessageChannel> HeadlessPlatform::NewMessageChannel() { return NewChannel(TheWorld().udp); }

void HeadlessPlatform::MessageSocketDid(const std::string& operation) { Recorded().udpLog.push_back(operation); }

void HeadlessPlatform::MessageSent(const SentDatagram& d) {
  Recorded().udp.push_back({d.group, d.address, d.port, d.command, d.bytes, d.sendToSelf, d.routerHops});
}

void HeadlessPlatform::CanvasTextDrawn(const std::string& text, int x, int y, Color color, const std::string& font,
                                       int size) {
  if (Recorded().recordDraws) Recorded().draws.push_back(DrawCall{text, x, y, color, font, size});
}

std::optional<double> HeadlessPlatform::TextWidth(const std::string& font, int size, const std::string& text) {
  // An empty std::optional means the test installed no width function.
  if (const auto& fn = TheWorld().textWidth) return fn(font, size, text);
  return std::nullopt;
}

void HeadlessPlatform::Shutdown() { TheWorld().root.reset(); }

// --- test controls -----------------------------------------------------------------------------

long long NowMs() { return detail::NowMs(); }

void Advance(long long ms) {
  World& w = TheWorld();
  // A negative ms is treated as 0. Example: the clock at 1000, Advance(500), a timer due at 1200
  // fires with the clock at 1200, and then the clock moves to 1500. The max never lets an overdue
  // timer move the clock back.
  const long long until = w.clock + std::max(0LL, ms);
  // The clock moves to each timer's due time as it fires, so its action sees that time.
  detail::FireDueTimers(until, [&w](long long due) { w.clock = std::max(w.clock, due); });
  w.clock = std::max(w.clock, until);
  // Flushed after the timers, so objects their actions left in the graveyard are gone before the
  // test looks.
  detail::FlushGraveyard();
}

void SeedRandom(std::uint32_t seed) {
  TheWorld().seed = seed;
  // The count restarts so the next generator gets index 0 under the new seed; generators already
  // made keep their streams.
  TheWorld().generators = 0;
}

void ScriptRandom(Random& random, std::vector<int> values) {
  // Only a headless generator can be scripted; any other stream is left alone. New values replace
  // any still pending.
  if (auto* stream = dynamic_cast<ScriptedStream*>(ImplOf(random).stream.get()))
    stream->script.assign(values.begin(), values.end());
}

void SetGestalt(bool succeeds, std::int32_t value) {
  // The value is stored even when the query fails, and is returned once it succeeds again.
  TheWorld().versionQuerySucceeds = succeeds;
  TheWorld().version = value;
}

void SetTextWidth(std::function<double(const std::string& font, int size, const std::string& text)> fn) {
  TheWorld().textWidth = std::move(fn);
}

void OnWindowOpen(std::function<void(Window&)> fn) { TheWorld().onOpen = std::move(fn); }

void SetEventLoop(std::function<void()> loop) { TheWorld().eventLoop = std::move(loop); }

std::string TempRoot() { return Root(); }

void SetResourcesFolder(const std::string& path) { TheWorld().resources = path; }

void SetDefaultResourcesFolder(const std::string& path) {
  // Both are set: the current test uses the path now, and ResetServices copies it back for every
  // later test.
  TheWorld().defaultResources = path;
  TheWorld().resources = path;
}

void SetApplicationFolder(const std::string& path) { TheWorld().application = path; }

bool SetUdpBackend(UdpBackend backend) {
  // Live is allowed only while loopback is the one interface. Otherwise the backend falls back to
  // Recording and false is returned. NewChannel checks the interfaces again for each socket.
  if (backend == UdpBackend::Live && !OnlyLoopbackNetwork()) {
    TheWorld().udp = UdpBackend::Recording;
    return false;
  }
  TheWorld().udp = backend;
  return true;
}

}  // namespace fw::test
