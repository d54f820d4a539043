// System services: message box, browser, beep, version query, yields. What differs between
// the live program and the test world is the platform's.
#include "framework/system/System.h"

#include <QString>
#include <QUrl>

#include "framework/app/SafePoints.h"
#include "framework/platform/Platform.h"

namespace fw {
namespace {

// Only web and mail addresses: anything else (a local file, a custom scheme) could start a
// program instead of a browser.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

// --- message box, browser, beep --------------------------------------------------------------

void MsgBox(const std::string& text) { platform::Current().ShowMessage(text); }

void ShowURL(const std::string& address) {
  if (IsWebAddress(QUrl(QString::fromStdString(address), QUrl::StrictMode))) platform::Current().OpenUrl(address);
}

void Beep() { platform::Current().Beep(); }

// --- system query and yields -----------------------------------------------------------------

bool System::Gestalt(const std::string& selector, std::int32_t& result) {
  if (selector != "sysv") return false;
  return platform::Current().SystemVersion(result);
}

void YieldToNextThread() { detail::PumpEvents(/*holdPaint=*/true); }

}  // namespace fw
