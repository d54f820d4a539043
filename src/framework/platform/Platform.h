#pragma once
// The one seam between the live program and the headless test world. Everything that differs
// between them goes through the Platform the run-time was made with: the live one
// (LivePlatform.cpp) is the game's; the headless one, with its recorders and test controls, is
// in the test support library (src/framework/testing/), linked only into tests and benchmarks.
// Framework-private: game code never includes this header.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/drawing/Color.h"

class QWidget;

namespace fw {
class Application;
class Window;
}  // namespace fw

namespace fw::detail::audio {
struct Pcm;
}

namespace fw::platform {

// The version the game's system check asks for. The live platform always has it.
inline constexpr std::int32_t kSystemVersion = 0x1040;

// The folders the program knows by their role.
enum class Folder { Preferences, SharedPreferences, SharedDocuments, Application, Resources };

// A uniform draw from [lo, hi] (either order), the same with every standard library: seeded runs
// give the same numbers everywhere.
int UniformInRange(std::mt19937& engine, int lo, int hi);

// The numbers of one fw::Random.
class RandomStream {
 public:
  virtual ~RandomStream() = default;
  // A random integer in [lo, hi], both included (lo > hi is taken the other way round).
  virtual int InRange(int lo, int hi) = 0;
};

// The UDP socket behind one bound EasyUDPSocket. Made at each Bind and dropped at Close.
class MessageChannel {
 public:
  virtual ~MessageChannel() = default;
  // Binds to the local port (0: any free one): EasyUDPSocket::NoError or its error code.
  virtual int Bind(int port) = 0;
  virtual int Port() const = 0;  // the bound port
  // Joins or leaves a multicast group (an IPv4 address in host order); false when refused.
  virtual bool ChangeMembership(std::uint32_t group, bool join) = 0;
  virtual void SetSendToSelf(bool on) = 0;
  virtual void SetRouterHops(int hops) = 0;
  // The multicast loopback and hop limit as the socket has them now.
  virtual bool SendsToSelf() const = 0;
  virtual int RouterHopsNow() const = 0;
  // Sends one datagram to an IPv4 address (host order) at `port`. A failure comes through
  // `failed`.
  virtual void Send(const std::string& packet, std::uint32_t ipv4, int port) = 0;
  // At most `most` of the datagrams waiting now: the sender's dotted address and the bytes.
  virtual std::vector<std::pair<std::string, std::string>> Receive(int most) = 0;

  // Set by the socket. Datagrams are waiting; the socket failed by itself (an error code).
  // Either may destroy the channel.
  std::function<void()> readable;
  std::function<void(int code)> failed;
};

// Where sounds and spoken texts go: live, the plays, output device and speech of audio/; in the
// test world, recorders. Every call comes from the thread the windows run on.
class Audio {
 public:
  // Whose plays they are: a sound's own state. Plays of one owner overlap.
  using Owner = const void*;

  virtual ~Audio() = default;
  // Starts decoded samples, `durationMs` long, at `volume` (0..100); `label` names the sound.
  // True when the play went to the output (live: none goes while no output exists, nor after
  // Shutdown).
  virtual bool Play(Owner owner, std::shared_ptr<const detail::audio::Pcm> pcm, int durationMs, int volume,
                    const std::string& label) = 0;
  // The owner's plays stop and nothing of it is kept (also when the owner goes).
  virtual void Stop(Owner owner) = 0;
  // True while a play of the owner is still to be heard; never longer than its length and a
  // margin.
  virtual bool IsPlaying(Owner owner) = 0;
  // Queues a text to be spoken; true when it went to the speech.
  virtual bool Speak(const std::string& text) = 0;
  // The player is at the game (a key, the pointer, a button): a sound may follow at any
  // moment, so an output that has to get ready for one does so now.
  virtual void Attend() {}
  // Waits, pumping non-input events, while `playing` holds, for a sound of `durationMs`:
  // never longer than its length and a margin, and not at all without an output.
  virtual void Wait(int durationMs, const std::function<bool()>& playing) = 0;
  // Stops the output and the speech (their threads joined) before the QApplication goes.
  // Plays and texts after it are dropped.
  virtual void Shutdown() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- clock, scheduler and event loop -------------------------------------------------------
  // Milliseconds on the clock that drives the timers.
  virtual long long NowMs() = 0;
  // The earliest running timer is due at `dueMs` (-1: none runs). The platform calls
  // detail::TimersDue() once that time has come.
  virtual void WakeAt(long long dueMs) = 0;
  // A wait or yield lets pending non-input events through (see detail::PumpEvents), or not.
  virtual void PumpEvents(bool holdPaint) = 0;
  // Work waits for the next safe point (detail::AtSafePoint, closed windows): the platform
  // calls detail::SafePointDue() soon.
  virtual void RequestSafePoint() = 0;
  // Runs the program's event loop once the default window has opened; returns the exit status.
  virtual int RunEventLoop(Application& app) = 0;

  // --- windows --------------------------------------------------------------------------------
  // A window is about to run its Event_Open.
  virtual void WindowOpening(Window& w) = 0;
  // A window was shown: it comes to the front and takes the keyboard.
  virtual void RaiseWindow(QWidget* top) = 0;

  // --- system services ------------------------------------------------------------------------
  virtual void ShowMessage(const std::string& text) = 0;
  // Only called with a web or mail address.
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Beep() = 0;
  virtual std::unique_ptr<RandomStream> NewRandomStream() = 0;
  // The system version; false when the query fails.
  virtual bool SystemVersion(std::int32_t& version) = 0;
  virtual std::string FolderPath(Folder folder) = 0;
  virtual std::unique_ptr<MessageChannel> NewMessageChannel() = 0;
  // What a message socket did ("bind 5563", "join <address>", "send <address>:<port>",
  // "leave <address>") and each datagram it sent.
  struct SentDatagram {
    std::string group;  // empty for a message to one address
    std::string address;
    int port = 0;
    std::int32_t command = 0;
    std::string bytes;
    bool sendToSelf = false;
    int routerHops = 0;
  };
  virtual void MessageSocketDid(const std::string& operation) = 0;
  virtual void MessageSent(const SentDatagram& datagram) = 0;

  // --- drawing --------------------------------------------------------------------------------
  // A canvas drew a text.
  virtual void CanvasTextDrawn(const std::string& text, int x, int y, Color color, const std::string& font,
                               int size) = 0;
  // The width of a text where the platform decides it; nothing: the font's own.
  virtual std::optional<double> TextWidth(const std::string& font, int size, const std::string& text) = 0;

  // --- sound and speech -----------------------------------------------------------------------
  virtual Audio& AudioOutput() = 0;

  // --- life -----------------------------------------------------------------------------------
  // The QApplication exists now.
  virtual void Started() = 0;
  // Lets go of what must go before the QApplication does, the audio output too. The platform
  // itself stays, for objects that are released later (sounds cached in function statics).
  virtual void Shutdown() = 0;
};

// The platform the run-time was made with (the live one before any run-time exists).
Platform& Current();
// Makes `platform` the current one for the rest of the process.
void Install(std::unique_ptr<Platform> platform);

}  // namespace fw::platform

namespace fw::detail {
// Called by the platform: timers are due now.
void TimersDue();
// Called by the platform: a safe point may have come.
void SafePointDue();
}  // namespace fw::detail
