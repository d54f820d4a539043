// System services: random numbers, message box, browser, beep, version query, yields. What
// differs between the live program and the test world is the platform's.
#include "framework/System.h"

#include <QString>
#include <QUrl>

#include <utility>

#include "framework/detail/Internal.h"
#include "framework/detail/System.h"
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

// --- Random ----------------------------------------------------------------------------------

Random::Random() : d_(std::make_unique<Impl>()) { d_->stream = platform::Current().NewRandomStream(); }

Random::~Random() = default;

int Random::InRange(int lo, int hi) { return d_->stream->InRange(lo, hi); }

Random::Impl& ImplOf(const Random& r) { return *r.d_; }

int platform::UniformInRange(std::mt19937& engine, int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Our own mapping instead of std::uniform_int_distribution, whose results differ between
  // standard libraries: seeded runs stay the same everywhere. Rejection keeps it unbiased.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  const std::uint64_t outcomes = std::uint64_t{1} << 32;
  const std::uint64_t limit = outcomes - outcomes % span;
  std::uint64_t x;
  do {
    x = engine();
  } while (x >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % span));
}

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
