// The difficulty ladder: above 5000 and above 10000 points words come more often and faster.
#include <limits>

#include "app/mGlobals.h"
#include "framework/text/Strings.h"
#include "game/window/wMain.h"

namespace {

struct Step {
  const char* difficulty;
  std::int32_t above, upTo;  // the band: above < score <= upTo
  std::int32_t lower, upper, speed;
};

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// Tested in order; the first band that holds applies. At 5000 points or less nothing changes,
// so values once raised stay raised.
constexpr Step kSteps[] = {
    {"Easy", 5000, 10000, 1, 12, 5},   {"Easy", 10000, kNoLimit, 1, 11, 7},
    {"Medium", 5000, 10000, 1, 9, 8},  {"Medium", 10000, kNoLimit, 1, 6, 10},
    {"Hard", 5000, 10000, 2, 6, 11},   {"Hard", 10000, kNoLimit, 3, 6, 12},
};

}  // namespace

void wMain::mAutoAdjustDifficulty() {
  for (const Step& s : kSteps) {
    if (fw::SameText(mGlobals::sDifficulty, s.difficulty) && s.above < iScore && iScore <= s.upTo) {
      iLower = s.lower;
      iUpper = s.upper;
      iSpeed = s.speed;
      return;
    }
  }
}
