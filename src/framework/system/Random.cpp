// Random generators: the numbers come from the platform (live, seeded from entropy; in the
// test world, seeded or scripted).
#include "framework/system/Random.h"

#include <cstdint>
#include <memory>
#include <random>
#include <utility>

#include "framework/platform/Platform.h"
#include "framework/system/RandomPrivate.h"

namespace fw {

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

}  // namespace fw
