#pragma once
// The test support library (tandrel_framework_testing, src/framework/testing/): the headless
// world the tests run in, its recorders and controls, and input as a user gives it. Linked only
// into tests and benchmarks; the game never links it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/Application.h"
#include "framework/drawing/Color.h"
// The framework's registry of windows, which tests ask for the open and the active window.
#include "framework/windows/Registry.h"

class QWidget;

namespace fw {
class BevelButton;
class Canvas;
class CheckBox;
class Control;
class EditField;
class MenuBar;
class PushButton;
class RadioButton;
class Random;
class Timer;
class Window;
}  // namespace fw

namespace fw::test {

// The run-time of a test program: offscreen widgets, a manual clock, recorders, a temporary
// folder for every folder the program knows. Make one in main(), as the game makes its
// fw::Runtime.
class HeadlessRuntime : public Runtime {
 public:
  HeadlessRuntime(int& argc, char** argv);
};

// How long the live output keeps what it holds on the sound server once quiet, in ms; 0 keeps
// the game's own. A test of the player going away shortens them.
struct LiveSoundKeep {
  int spareForMs = 0;  // the spare stream, after the last sound
  int keepMs = 0;      // the stream, after the last sound and the player's last key or move
};

// The live run-time (real windows, timers, sound) that also records every sound played and
// every text spoken in Recorded(), on the live clock: for a test against a real sound server.
class RecordingLiveRuntime : public Runtime {
 public:
  RecordingLiveRuntime(int& argc, char** argv, LiveSoundKeep keep = {});
};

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

// One datagram sent by an EasyUDPSocket in the headless world (whatever its socket).
struct UdpDatagram {
  std::string group;    // the group name given; empty for a message to one address
  std::string address;  // the destination the socket worked out (the group address)
  int port = 0;         // destination port: the socket's own port
  std::int32_t command = 0;
  std::string bytes;    // the whole datagram, header included
  // The socket's multicast loopback and hop limit at the send: a real socket's as the system
  // has them, the fake's as set.
  bool sendToSelf = false;
  int routerHops = 0;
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

// The clock timers run on: the manual clock headless, the live clock live.
long long NowMs();
// A window's timers, running or not.
const std::vector<Timer*>& TimersOf(const Window& w);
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
// The next calls of the generator's InRange return these values in order, then its seeded
// numbers go on.
void ScriptRandom(Random& random, std::vector<int> values);
void SetGestalt(bool succeeds, std::int32_t value);

// After its next Play, the named sound answers IsPlaying() true for this many polls.
void SetSoundPlayingPolls(const std::string& name, int polls);
// On the recording live run-time, for a test against a real sound server: logs what the audio
// output really had the sound server play, until turned off (elsewhere, does nothing and
// nothing is heard).
void RecordLiveAudio(bool on);
// Closes the recording live output now, as quitting does: what the server answers during the
// close is logged too, so the log read after it is whole. Nothing plays after it.
void CloseLiveAudio();
struct HeardSound {
  std::string name;  // the sound's name, or the spoken text
  bool speech = false;
  long long firstMs = 0;  // live clock ms when its first and last samples are heard
  long long lastMs = 0;
  long long voicedFromMs = 0;  // where its samples stand out from silence
  long long voicedToMs = 0;
  // As played (times the gain): the volume/100 (speech 1), the peak and the energy (sum of
  // squares over the rate, full scale 1) of the samples between voicedFromMs and voicedToMs.
  float gain = 1;
  float peak = 0;
  double energy = 0;
  // How far past where the server read the output placed it (0 where the server starts plays
  // itself).
  long long placedAheadMs = 0;
};
std::vector<HeardSound> LiveAudioHeard();
// Replaces text measuring (font, pixel size, text) -> width; nullptr restores real fonts.
void SetTextWidth(std::function<double(const std::string& font, int size, const std::string& text)> fn);

// What an EasyUDPSocket in the headless world binds after this call is: a recording fake
// that touches no network (the default, restored by Reset()), a real socket pinned to
// loopback (bound to 127.0.0.1, every datagram sent to 127.0.0.1 at its own port, no
// multicast membership), or the live socket as the game has it (group membership, datagrams
// to the group address).
// Live is granted only where loopback is the one network interface there is (a private
// network namespace), so nothing can leave the machine; elsewhere the fake stays and this
// returns false.
enum class UdpBackend { Recording, Loopback, Live };
bool SetUdpBackend(UdpBackend backend);
// True when loopback is the only network interface this process can reach.
bool OnlyLoopbackNetwork();

// The per-test temporary root, and the folders inside it.
std::string TempRoot();
// Points the resources folder at a path until the next Reset(), which puts the default back.
void SetResourcesFolder(const std::string& path);
// The folder Reset() puts back (the test main sets the build's resources folder); also sets it
// now. Empty: the application folder's "resources".
void SetDefaultResourcesFolder(const std::string& path);
void SetApplicationFolder(const std::string& path);

// Whether the application has a handler for the menu item.
bool HasMenuHandler(const Application& app, const std::string& itemName);
// The menu bar the window shows: its own, else the application's (nullptr: none).
MenuBar* ShownMenuBar(const Window& w);
// Chooses a menu item as the user would in the active window: runs the enable pass, then the
// handlers. Returns false when the item is disabled or unknown.
bool ChooseMenuItem(const std::string& itemName);
// The colour the window's content shows at (x, y), controls and backdrop included, as drawn
// now (white outside the content).
Color WindowPixel(Window& w, int x, int y);
// The colours of an area of the content, row by row, read as WindowPixel reads them but from
// one picture of the window (white outside the content).
std::vector<Color> WindowPixels(Window& w, int x, int y, int width, int height);
// The colour the screen shows at (x, y) of the window's content: what the window's repaints
// have left there so far (white outside the content). Repaints happen in Settle() and pumps.
Color ScreenPixel(Window& w, int x, int y);
// The same for an area, row by row, from one picture of the screen.
std::vector<Color> ScreenPixels(Window& w, int x, int y, int width, int height);
// A close request from the window manager to the window.
void RequestClose(Window& w);

// Runs `fn` with each window as it opens, before its Event_Open (nullptr: nothing). Reset()
// drops it.
void OnWindowOpen(std::function<void(Window&)> fn);
// What the headless Run does where the live one runs the event loop: calls `loop` once,
// after the default window has opened (nullptr: returns at once). Reset() drops it.
void SetEventLoop(std::function<void()> loop);
// The clipboard a paste finds: plain text, or no formats at all (as an X11 clipboard that no
// program owns offers).
void SetClipboardText(const std::string& text);
void SetClipboardWithoutFormats();
// The paste shortcut (Ctrl+V) pressed in the field.
void PressPaste(EditField& field);

// Driving controls as a user would. Nothing happens where the user could not: a closing
// window, a control disabled or hidden.
// Types the text key by key (each through the field's KeyDown).
void TypeText(EditField& field, const std::string& text);
// Presses Return in the field (the window's default push button answers it).
void PressReturn(EditField& field);
// A click on the button.
void Push(PushButton& button);
void Push(BevelButton& button);
void Push(RadioButton& button);
void Push(CheckBox& box);
// A press and release at (x, y) in the canvas's coordinates.
void Click(Canvas& canvas, int x = 1, int y = 1);
// The mouse comes into the canvas, or leaves it.
void Hover(Canvas& canvas, bool inside);
// The widget that shows the control (test programs that look at Qt itself).
QWidget* WidgetOf(const Control& control);
// Real input through Qt, as a user gives it (the test programs only). The window first
// becomes the one the keyboard works in.
// Presses and releases a key combination in Qt's portable form ("Ctrl+H", "Tab", "Space"):
// Qt's shortcuts see it first, then the control that has the keyboard focus.
void PressKeys(Window& w, const std::string& keys);
// The titles of the menus the window's menu bar shows; empty when it shows none.
std::vector<std::string> MenuTitles(Window& w);
// Opens the menu titled `menu` in the window's menu bar and clicks its item `item` when the
// open menu shows it enabled. False when there is no such item or it is disabled.
bool ChooseInMenuBar(Window& w, const std::string& menu, const std::string& item);
// A mouse click at (x, y) of the window's content, on whatever lies there.
void ClickAt(Window& w, int x, int y);
// The pointer moves to (x, y) of the window's content, no button down.
void MovePointer(Window& w, int x, int y);
// What a control's widget shows, read from the widget (the test programs only): its place and
// size in its window's content, and the family (as named, before the font system substitutes
// one), pixel size and style of its font. All zero and empty without a widget.
struct Shown {
  int left = 0, top = 0, width = 0, height = 0;
  std::string fontFamily;
  int pixelSize = 0;
  bool bold = false, underline = false;
};
Shown ShownBy(const Control& c);
// The family that the font name "System" stands for.
std::string SystemFontFamily();
// What the screen shows of the window's content, as ScreenPixels reads it, written to `path`
// as a PNG picture (the test programs only). False when nothing could be written.
bool SaveScreen(Window& w, const std::string& path);

}  // namespace fw::test
