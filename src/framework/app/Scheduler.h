#pragma once
// The one scheduler behind every timer, on the platform's clock. Private to the framework.
#include <functional>
#include <vector>

namespace fw {
class Timer;
}

namespace fw::detail {

// Milliseconds on the platform's clock, the one that drives timers.
long long NowMs();
// Fires every timer due by `until`, in due order (also those that other timers' actions
// start); `reached` runs before each with its due time (a manual clock moves there).
void FireDueTimers(long long until, const std::function<void(long long dueMs)>& reached);
// Tells the platform again when the earliest timer is due (after a pump held timers back).
void RearmScheduler();
// A window is being destroyed while these timers of it still exist.
void OrphanTimers(const std::vector<Timer*>& timers);

}  // namespace fw::detail
