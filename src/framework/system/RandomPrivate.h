#pragma once
// The numbers behind a random generator: the platform's. Private to the framework.
#include <memory>

#include "framework/platform/Platform.h"
#include "framework/system/Random.h"

namespace fw {

struct Random::Impl {
  std::unique_ptr<platform::RandomStream> stream;
};

Random::Impl& ImplOf(const Random& r);

}  // namespace fw
