// The program's run-time: the QApplication with the platform it was made with, the program's
// run from Event_Open to the end of the event loop, and the loop's state.
#include "framework/app/Application.h"

#include <QApplication>
#include <QFont>

#include <csignal>
#include <functional>
#include <memory>

#include "framework/app/Dispatch.h"
#include "framework/app/RunLoop.h"
#include "framework/app/SafePoints.h"
#include "framework/platform/LivePlatform.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

namespace {

bool g_loopRunning = false;

}  // namespace

namespace detail {

bool LoopRunning() { return g_loopRunning; }
void SetLoopRunning(bool running) { g_loopRunning = running; }

void ExitLoop(int code) {
  if (g_loopRunning) QCoreApplication::exit(code);
}

}  // namespace detail

// --- Runtime -----------------------------------------------------------------------------------

struct Runtime::Impl {
  std::unique_ptr<QApplication> app;
};

Runtime::Runtime(int& argc, char** argv) : d_(new Impl) {
  start(argc, argv, std::make_unique<platform::LivePlatform>());
}

Runtime::Runtime(int& argc, char** argv, std::unique_ptr<platform::Platform> platform) : d_(new Impl) {
  start(argc, argv, std::move(platform));
}

void Runtime::start(int& argc, char** argv, std::unique_ptr<platform::Platform> platform) {
  // A peer that goes away (the X server, as the session ends) makes a write to it fail rather
  // than end the program by signal halfway through a flush: the toolkit then finds its
  // connection broken and ends the program in order, the sound server hears it leave.
  std::signal(SIGPIPE, SIG_IGN);
  platform::Install(std::move(platform));
  // A paint here is a few small rectangles (a word, a ticker key). Sent through shared memory,
  // each one makes Qt wait for the X server before it paints there again; sending the pixels
  // themselves costs less. Someone who sets the variable keeps their choice, and programs we
  // start (a browser) do not inherit ours: the X connection reads it once, at the start. (Set
  // for every run-time, so live tests draw as the game does; offscreen windows ignore it.)
  const bool noShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (noShm) qputenv("QT_XCB_NO_MITSHM", "1");
  d_->app = std::make_unique<QApplication>(argc, argv);
  if (noShm) qunsetenv("QT_XCB_NO_MITSHM");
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
  // The platform's Qt objects and its audio output's threads go before the QApplication does.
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
