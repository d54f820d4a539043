// The current platform: the live one unless a run-time was made with another.
#include "framework/platform/Platform.h"

#include "framework/platform/LivePlatform.h"

namespace fw::platform {

namespace {

// Never destroyed: objects released during static destruction (cached sounds) still ask it.
std::unique_ptr<Platform>& Installed() {
  static auto* installed = new std::unique_ptr<Platform>;
  return *installed;
}

}  // namespace

Platform& Current() {
  if (Platform* p = Installed().get()) return *p;
  static auto* beforeRuntime = new LivePlatform;
  return *beforeRuntime;
}

void Install(std::unique_ptr<Platform> platform) { Installed() = std::move(platform); }

}  // namespace fw::platform
