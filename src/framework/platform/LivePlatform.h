#pragma once
// The live program's platform: Qt's event loop and timers, the real folders, the network,
// message boxes, the browser and the audio output. Framework-private.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "framework/platform/Platform.h"

namespace fw::platform {

class LivePlatform : public Platform {
 public:
  LivePlatform();
  // The live platform with another audio output (the test support library's recording one).
  explicit LivePlatform(std::unique_ptr<Audio> audio);
  ~LivePlatform() override;

  long long NowMs() override;
  void WakeAt(long long dueMs) override;
  void PumpEvents(bool holdPaint) override;
  void RequestSafePoint() override;
  int RunEventLoop(Application& app) override;

  void WindowOpening(Window&) override {}
  void RaiseWindow(QWidget* top) override;

  void ShowMessage(const std::string& text) override;
  void OpenUrl(const std::string& url) override;
  void Beep() override;
  std::unique_ptr<RandomStream> NewRandomStream() override;
  bool SystemVersion(std::int32_t& version) override;
  std::string FolderPath(Folder folder) override;
  std::unique_ptr<MessageChannel> NewMessageChannel() override;
  void MessageSocketDid(const std::string&) override {}
  void MessageSent(const SentDatagram&) override {}

  void CanvasTextDrawn(const std::string&, int, int, Color, const std::string&, int) override {}
  std::optional<double> TextWidth(const std::string&, int, const std::string&) override { return std::nullopt; }

  Audio& AudioOutput() override { return *audio_; }

  void Started() override;
  void Shutdown() override;

 private:
  std::unique_ptr<Audio> audio_;
  QElapsedTimer clock_;
  QPointer<QTimer> wake_;  // single shot, for the earliest due timer; goes with the application
  QPointer<QObject> inputWatch_;  // tells the audio output of the player's keys and pointer
  long long wakeDue_ = -1;  // when `wake_` is set to go off, while it is active
  long long lastPumpMs_ = -1000;
  bool safePointPosted_ = false;
};

}  // namespace fw::platform
