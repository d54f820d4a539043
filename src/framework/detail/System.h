#pragma once
// The state behind fw::Random (never included by game code).
#include <memory>

#include "framework/System.h"
#include "framework/platform/Platform.h"

namespace fw {

struct Random::Impl {
  std::unique_ptr<platform::RandomStream> stream;
};

Random::Impl& ImplOf(const Random& r);

}  // namespace fw
