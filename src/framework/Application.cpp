// The application object, the Qt run-time and the program's run: event loop, dispatch into
// game code, the graveyard of closed windows and the pump used by waits and yields.
#include "framework/Application.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"
#include "framework/platform/LivePlatform.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw {

namespace {

Application* g_app = nullptr;
bool g_loopRunning = false;
int g_dispatchDepth = 0;
int g_pumpDepth = 0;
bool g_paintHeld = false;
std::vector<Window*> g_graveyard;
// Work held back from a wait or a nested event loop, run at the next safe point.
std::vector<std::function<void()>> g_deferred;

bool SafePointWork() { return !g_graveyard.empty() || !g_deferred.empty(); }

void PostFlush() { platform::Current().RequestSafePoint(); }

}  // namespace

// --- detail ------------------------------------------------------------------------------------

namespace detail {

bool LoopRunning() { return g_loopRunning; }
void SetLoopRunning(bool running) { g_loopRunning = running; }

DispatchScope::DispatchScope() { ++g_dispatchDepth; }
DispatchScope::~DispatchScope() {
  if (--g_dispatchDepth > 0) return;
  if (SafePointWork()) PostFlush();
  RearmScheduler();
}
int DispatchDepth() { return g_dispatchDepth; }

void ReportException(const char* where, const char* what) {
  std::fprintf(stderr, "tandrel-typing: exception in %s: %s\n", where, what);
}

void Bury(Window* w) {
  g_graveyard.push_back(w);
  PostFlush();
}

void Unbury(Window* w) { std::erase(g_graveyard, w); }

void AtSafePoint(std::function<void()> fn) {
  if (!fn) return;
  g_deferred.push_back(std::move(fn));
  PostFlush();
}

void SafePointDue() {
  if (!FlushGraveyard()) return;  // asked for again when the handler or wait has ended
  // A program without any open window can no longer be used: end it as if quit.
  if (g_loopRunning && OpenWindows().empty() && !(g_app && g_app->IsQuitting())) QuitProgram(0);
}

bool FlushGraveyard() {
  if (g_dispatchDepth > 0 || g_pumpDepth > 0) return false;
  // Held-back work first: it may close windows, which then go with the others. A few
  // rounds at most, so work that keeps deferring itself cannot spin here.
  for (int round = 0; round < 4 && !g_deferred.empty(); ++round) {
    std::vector<std::function<void()>> work;
    work.swap(g_deferred);
    // Framework code that guards the game code it runs; a scope here would make the
    // work think a handler is running and hold itself back again.
    for (auto& fn : work) fn();
  }
  FlushGraveyardNow();
  return true;
}

void FlushGraveyardNow() {
  g_deferred.clear();
  while (!g_graveyard.empty()) {
    Window* w = g_graveyard.back();
    g_graveyard.pop_back();
    delete w;  // its destructor also leaves the graveyard, harmlessly
  }
}

void ExitLoop(int code) {
  if (g_loopRunning) QCoreApplication::exit(code);
}

void QuitProgram(int code) {
  if (g_app) {
    g_app->Quit(code);
  } else {
    CloseAllWindows();
    ExitLoop(code);
  }
}

long long NowMs() { return platform::Current().NowMs(); }

// One pass of pending non-input events. User input stays queued until the wait is over;
// timers, menu actions, received messages and close requests check InsidePump() and hold
// back (the last two until the next safe point).
void PumpOnce(const std::function<void()>& during, bool holdPaint) {
  ++g_pumpDepth;
  const bool wasHeld = g_paintHeld;
  g_paintHeld = holdPaint;
  if (during) Guarded("pump", during);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  g_paintHeld = wasHeld;
  --g_pumpDepth;
  RearmScheduler();
  if (SafePointWork()) PostFlush();
}

void PumpEvents(bool holdPaint) {
  if (g_pumpDepth > 0) return;
  platform::Current().PumpEvents(holdPaint);
}

bool InsidePump() { return g_pumpDepth > 0; }
bool PaintHeld() { return g_paintHeld && g_pumpDepth > 0; }

}  // namespace detail

// --- Application -------------------------------------------------------------------------------

Application::Application() { g_app = this; }

Application::~Application() {
  if (g_app != this) return;
  g_app = nullptr;
  // The bar may go with the application: no window may keep showing it.
  if (menuBar_) detail::ProgramMenuBarChanged(nullptr);
}

Application* TheApplication() { return g_app; }

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
  handlers_[itemName] = std::move(handler);
}

void Application::SetMenuBar(MenuBar* bar) {
  if (bar == menuBar_) return;
  menuBar_ = bar;
  if (g_app == this) detail::ProgramMenuBarChanged(bar);
}

bool Application::HasMenuHandler(const std::string& itemName) const {
  auto it = handlers_.find(itemName);
  return it != handlers_.end() && it->second;
}

bool Application::HandleMenu(const std::string& itemName) {
  auto it = handlers_.find(itemName);
  if (it == handlers_.end() || !it->second) return false;
  auto handler = it->second;  // a handler may replace itself
  return handler();
}

void Application::Quit(int exitCode) {
  quitting_ = true;
  exitCode_ = exitCode;
  detail::CloseAllWindows();
  detail::ExitLoop(exitCode);
}

FolderItem Application::ExecutableFile() const {
  if (!QCoreApplication::instance()) return FolderItem();
  return FolderItem(QCoreApplication::applicationFilePath().toStdString());
}

// --- Runtime -----------------------------------------------------------------------------------

struct Runtime::Impl {
  std::unique_ptr<QApplication> app;
};

Runtime::Runtime(int& argc, char** argv) : d_(new Impl) {
  // A paint here is a few small rectangles (a word, a ticker key). Sent through shared memory,
  // each one makes Qt wait for the X server before it paints there again; sending the pixels
  // themselves costs less. Someone who sets the variable keeps their choice, and programs we
  // start (a browser) do not inherit ours: the X connection reads it once, at the start.
  const bool noShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (noShm) qputenv("QT_XCB_NO_MITSHM", "1");
  start(argc, argv, std::make_unique<platform::LivePlatform>());
  if (noShm) qunsetenv("QT_XCB_NO_MITSHM");
}

Runtime::Runtime(int& argc, char** argv, std::unique_ptr<platform::Platform> platform) : d_(new Impl) {
  start(argc, argv, std::move(platform));
}

void Runtime::start(int& argc, char** argv, std::unique_ptr<platform::Platform> platform) {
  platform::Install(std::move(platform));
  d_->app = std::make_unique<QApplication>(argc, argv);
  // Windows are hidden and shown as the program moves on; only Quit (or closing the last
  // open window) ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  // The game names fonts of another platform; give them one that exists here, so text
  // metrics are the same on every machine.
  for (const char* family : {"Geneva", "Arial", "Helvetica", "Lucida Grande"})
    QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("DejaVu Sans"));
  platform::Current().Started();
}

Runtime::~Runtime() {
  detail::DestroyAllWindows();
  // Qt objects of the sounds and of the platform must go before the QApplication does.
  detail::ShutdownSound();
  platform::Current().Shutdown();
  d_->app.reset();
  delete d_;
}

void Runtime::SetApplicationName(const std::string& name) {
  QCoreApplication::setApplicationName(QString::fromStdString(name));
}

// --- Run ---------------------------------------------------------------------------------------

int Run(Application& app, const std::function<void()>& openDefaultWindow) {
  detail::Guarded("Application.Event_Open", [&] { app.Event_Open(); });
  if (!app.IsQuitting() && openDefaultWindow)
    detail::Guarded("opening the default window", openDefaultWindow);
  detail::FlushGraveyard();
  if (app.IsQuitting() || !QCoreApplication::instance()) return app.ExitCode();
  return platform::Current().RunEventLoop(app);
}

}  // namespace fw
