// The live program's platform.
#include "framework/platform/LivePlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "framework/app/Application.h"
#include "framework/app/RunLoop.h"
#include "framework/app/SafePoints.h"
#include "framework/app/Scheduler.h"
#include "framework/audio/LiveAudio.h"
#include "framework/files/Files.h"
#include "framework/net/NetworkChannel.h"
#include "framework/windows/Registry.h"
#include "framework/windows/Window.h"

namespace fw::platform {

namespace {

// A pump costs a full event-queue pass; a game loop yields far more often than that is useful.
constexpr long long kMinPumpIntervalMs = 4;

// A fresh generator for each use, seeded from entropy.
class EntropyStream final : public RandomStream {
 public:
  EntropyStream() {
    std::random_device entropy;
    std::seed_seq seq{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
    engine_.seed(seq);
  }
  int InRange(int lo, int hi) override { return UniformInRange(engine_, lo, hi); }

 private:
  std::mt19937 engine_;
};

// An XDG variable names a folder only when it holds an absolute path.
QString EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value && value[0] == '/') return QDir::cleanPath(QString::fromLocal8Bit(value));
  return {};
}

// Tells the audio output of the player's keys and pointer, which come before the sounds they
// make (a button sounds when it is let go): an output that has to get ready gets ready then.
class InputWatch final : public QObject {
 public:
  explicit InputWatch(Audio& audio) : audio_(audio) {}
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
        audio_.Attend();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Audio& audio_;
};

QString ExecutableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
}

}  // namespace

LivePlatform::LivePlatform() : LivePlatform(std::make_unique<detail::audio::LiveAudio>()) {}

LivePlatform::LivePlatform(std::unique_ptr<Audio> audio) : audio_(std::move(audio)) { clock_.start(); }

LivePlatform::~LivePlatform() { Shutdown(); }

// --- clock, scheduler and event loop -------------------------------------------------------------

long long LivePlatform::NowMs() { return clock_.isValid() ? clock_.elapsed() : 0; }

void LivePlatform::WakeAt(long long dueMs) {
  if (!QCoreApplication::instance()) return;
  if (!wake_) {
    wake_ = new QTimer(QCoreApplication::instance());
    wake_->setSingleShot(true);
    wake_->setTimerType(Qt::PreciseTimer);
    QObject::connect(wake_, &QTimer::timeout, wake_, [] { detail::TimersDue(); });
  }
  if (dueMs < 0) {
    wake_->stop();
    return;
  }
  // Already set for that moment: every handler ends by asking again (each key twice), and
  // starting a timer again costs the event loop far more than this check.
  if (wake_->isActive() && wakeDue_ == dueMs) return;
  wakeDue_ = dueMs;
  const long long wait = std::max(0LL, dueMs - NowMs());
  wake_->start(static_cast<int>(std::min<long long>(wait, std::numeric_limits<int>::max())));
}

void LivePlatform::PumpEvents(bool holdPaint) {
  if (!QCoreApplication::instance()) return;
  if (clock_.elapsed() - lastPumpMs_ < kMinPumpIntervalMs) return;
  detail::PumpOnce({}, holdPaint);
  lastPumpMs_ = clock_.elapsed();
}

void LivePlatform::RequestSafePoint() {
  if (safePointPosted_ || !QCoreApplication::instance()) return;
  safePointPosted_ = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [this] {
    safePointPosted_ = false;
    detail::SafePointDue();
  });
}

int LivePlatform::RunEventLoop(Application& app) {
  if (OpenWindows().empty()) return app.ExitCode();
  detail::SetLoopRunning(true);
  const int rc = QApplication::exec();
  detail::SetLoopRunning(false);
  detail::FlushGraveyardNow();
  return app.IsQuitting() ? app.ExitCode() : rc;
}

// --- windows -----------------------------------------------------------------------------------

void LivePlatform::RaiseWindow(QWidget* top) {
  top->raise();
  top->activateWindow();
}

// --- system services ---------------------------------------------------------------------------

void LivePlatform::ShowMessage(const std::string& text) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

void LivePlatform::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void LivePlatform::Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

std::unique_ptr<RandomStream> LivePlatform::NewRandomStream() { return std::make_unique<EntropyStream>(); }

bool LivePlatform::SystemVersion(std::int32_t& version) {
  version = kSystemVersion;
  return true;
}

std::string LivePlatform::FolderPath(Folder folder) {
  switch (folder) {
    case Folder::Preferences: {
      QString dir = EnvFolder("XDG_CONFIG_HOME");
      if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
      return dir.toStdString();
    }
    case Folder::SharedPreferences:
      if (const char* dirs = std::getenv("XDG_CONFIG_DIRS")) {
        for (const QString& entry : QString::fromLocal8Bit(dirs).split(':', Qt::SkipEmptyParts)) {
          if (entry.startsWith('/')) return QDir::cleanPath(entry).toStdString();
        }
      }
      return "/etc/xdg";
    case Folder::SharedDocuments: {
      QString dir = EnvFolder("XDG_DATA_HOME");
      if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share";
      return (dir + "/tandrel-typing").toStdString();
    }
    case Folder::Application:
      return ExecutableFolder().toStdString();
    case Folder::Resources:
      return FolderItem(ExecutableFolder().toStdString()).Child("resources").NativePath();
  }
  return {};
}

std::unique_ptr<MessageChannel> LivePlatform::NewMessageChannel() { return std::make_unique<NetworkChannel>(); }

// --- life --------------------------------------------------------------------------------------

void LivePlatform::Started() {
  // Should the program end inside a library (exit() when the display goes away), the audio
  // output's threads still end before the program's static objects go. Registered once the
  // QApplication exists, so it runs before what was registered during its start.
  static const bool atExit = std::atexit([] { Current().AudioOutput().Shutdown(); }) == 0;
  (void)atExit;
  inputWatch_ = new InputWatch(*audio_);
  qApp->installEventFilter(inputWatch_);
}

void LivePlatform::Shutdown() {
  delete inputWatch_;
  inputWatch_ = nullptr;
  audio_->Shutdown();
  delete wake_;
  wake_ = nullptr;
}

}  // namespace fw::platform
