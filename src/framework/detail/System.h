#pragma once
// The state behind fw::Random (never included by game code).
#include <memory>

#include "framework/platform/Platform.h"
#include "framework/system/System.h"

namespace fw {

struct Random::Impl {
  std::unique_ptr<platform::RandomStream> stream;
};

Random::Impl& ImplOf(const Random& r);

}  // namespace fw
