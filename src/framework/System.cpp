// System services: random numbers, message box, browser, beep, version query, yields.
#include "framework/System.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <deque>
#include <random>
#include <utility>

#include "framework/Application.h"
#include "framework/Testing.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"

namespace fw {
namespace {

constexpr std::uint32_t kDefaultTestSeed = 0x7A4D31u;
// The version the system check asks for; this platform always passes it.
constexpr std::int32_t kSystemVersion = 0x1040;

struct SystemState {
  std::uint32_t seed = kDefaultTestSeed;
  std::uint32_t generators = 0;  // generators made since the seed was set
  bool gestaltSucceeds = true;
  std::int32_t gestaltValue = kSystemVersion;
};

SystemState& State() {
  static SystemState state;
  return state;
}

bool Headless() { return Runtime::headless(); }

// Only web and mail addresses: anything else (a local file, a custom scheme) could start a
// program instead of a browser.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

// --- Random ----------------------------------------------------------------------------------

struct Random::Impl {
  std::mt19937 engine;
  std::deque<int> script;
};

Random::Random() : d_(std::make_unique<Impl>()) {
  if (Headless()) {
    // Each generator of a test gets its own stream, the same on every run.
    SystemState& st = State();
    std::seed_seq seq{st.seed, st.generators++};
    d_->engine.seed(seq);
  } else {
    std::random_device entropy;
    std::seed_seq seq{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
    d_->engine.seed(seq);
  }
}

Random::~Random() = default;

int Random::InRange(int lo, int hi) {
  if (!d_->script.empty()) {
    const int value = d_->script.front();
    d_->script.pop_front();
    return value;
  }
  if (lo > hi) std::swap(lo, hi);
  // Our own mapping instead of std::uniform_int_distribution, whose results differ between
  // standard libraries: seeded runs stay the same everywhere. Rejection keeps it unbiased.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  const std::uint64_t outcomes = std::uint64_t{1} << 32;
  const std::uint64_t limit = outcomes - outcomes % span;
  std::uint64_t x;
  do {
    x = d_->engine();
  } while (x >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % span));
}

void Random::Script(std::vector<int> values) { d_->script.assign(values.begin(), values.end()); }

// --- message box, browser, beep --------------------------------------------------------------

void MsgBox(const std::string& text) {
  if (Headless()) {
    test::Recorded().messages.push_back(text);
    return;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

void ShowURL(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!IsWebAddress(url)) return;
  if (Headless()) {
    test::Recorded().urls.push_back(address);
    return;
  }
  QDesktopServices::openUrl(url);
}

void Beep() {
  if (Headless()) {
    ++test::Recorded().beeps;
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// --- system query and yields -----------------------------------------------------------------

bool System::Gestalt(const std::string& selector, std::int32_t& result) {
  if (selector != "sysv") return false;
  if (Headless()) {
    const SystemState& st = State();
    if (!st.gestaltSucceeds) return false;
    result = st.gestaltValue;
    return true;
  }
  result = kSystemVersion;
  return true;
}

void YieldToNextThread() { detail::PumpEvents(/*holdPaint=*/true); }

// --- test controls ---------------------------------------------------------------------------

namespace test {

void SeedRandom(std::uint32_t seed) {
  State().seed = seed;
  State().generators = 0;
}

void SetGestalt(bool succeeds, std::int32_t value) {
  State().gestaltSucceeds = succeeds;
  State().gestaltValue = value;
}

}  // namespace test

namespace detail {

void ResetSystem() { State() = SystemState{}; }

}  // namespace detail
}  // namespace fw
