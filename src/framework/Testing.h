#pragma once
// The headless backend's test controls. Only tests use this header.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Color.h"

namespace fw {
class Window;
}

namespace fw::test {

struct SoundPlay {
  std::string name;  // sound file name without extension, e.g. "sndType"
  int volume = 100;
  long long atMs = 0;  // manual clock time of the play
};

struct DrawCall {
  std::string text;
  int x = 0, y = 0;
  Color color;
  std::string font;
  int size = 0;
};

// One datagram sent by a headless EasyUDPSocket (either backend).
struct UdpDatagram {
  std::string group;    // the group name given; empty for a message to one address
  std::string address;  // the destination the socket worked out (the group address)
  int port = 0;         // destination port: the socket's own port
  std::int32_t command = 0;
  std::string bytes;    // the whole datagram, header included
};

struct Recorder {
  std::vector<SoundPlay> sounds;
  std::vector<std::string> spoken;
  std::vector<std::string> messages;  // message boxes
  std::vector<std::string> urls;
  int beeps = 0;
  std::vector<DrawCall> draws;  // canvas DrawString calls, only while recordDraws is set
  bool recordDraws = false;
  std::vector<UdpDatagram> udp;
  // Socket operations in order: "bind 5563", "join <address>", "send <address>:<port>",
  // "leave <address>".
  std::vector<std::string> udpLog;
  // Plays of one sound, in order.
  int CountSounds(const std::string& name) const;
};

// Resets the headless world for one test: closes and destroys every window, forgets the
// application object's quit state, clears the recorder, sets the manual clock to 0, makes a
// fresh temporary folder for the XDG folders and the application folder, puts the default
// resources folder back, reseeds random, and sets the system version to one that passes. Call
// from each test's SetUp.
void Reset();

Recorder& Recorded();

// The manual clock.
long long NowMs();
// Advances the clock by ms, firing due timers in time order (also those that other timers'
// actions start), then destroys windows closed meanwhile.
void Advance(long long ms);
// Destroys windows closed meanwhile and delivers posted Qt events (never fires timers).
void Settle();
// One pump as a live wait or yield makes (headless waits and yields do not pump): `during`
// runs inside it (say, a close request arriving), then pending non-input Qt events are
// delivered. What a wait must hold back (timers, input, menu actions, close requests,
// received messages) is held back; Settle() then delivers what waits for a safe point.
void Pump(const std::function<void()>& during = {});
// One pump as a live yield makes (a game loop between its words): like Pump(), but windows
// repaint only after it.
void PumpAsYield(const std::function<void()>& during = {});

void SeedRandom(std::uint32_t seed);
void SetGestalt(bool succeeds, std::int32_t value);
// After its next Play, the named sound answers IsPlaying() true for this many polls.
void SetSoundPlayingPolls(const std::string& name, int polls);
// Replaces text measuring (font, pixel size, text) -> width; nullptr restores real fonts.
void SetTextWidth(std::function<double(const std::string& font, int size, const std::string& text)> fn);

// What a headless EasyUDPSocket made after this call is: a recording fake that touches no
// network (the default, restored by Reset()), or a real socket pinned to loopback (bound to
// 127.0.0.1, every datagram sent to 127.0.0.1 at its own port, no multicast membership).
enum class UdpBackend { Recording, Loopback };
void SetUdpBackend(UdpBackend backend);

// The per-test temporary root, and the folders inside it.
std::string TempRoot();
// Points the resources folder at a path until the next Reset(), which puts the default back.
void SetResourcesFolder(const std::string& path);
// The folder Reset() puts back (the test main sets the build's resources folder); also sets it
// now. Empty: the application folder's "resources".
void SetDefaultResourcesFolder(const std::string& path);
void SetApplicationFolder(const std::string& path);

// Chooses a menu item as the user would in the active window: runs the enable pass, then the
// handlers. Returns false when the item is disabled or unknown.
bool ChooseMenuItem(const std::string& itemName);
// The colour the window's content shows at (x, y), controls and backdrop included, as drawn
// now (white outside the content).
Color WindowPixel(Window& w, int x, int y);
// The colour the screen shows at (x, y) of the window's content: what the window's repaints
// have left there so far (white outside the content). Repaints happen in Settle() and pumps.
Color ScreenPixel(Window& w, int x, int y);
// A close request from the window manager to the window.
void RequestClose(Window& w);

}  // namespace fw::test
