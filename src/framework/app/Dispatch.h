#pragma once
// Every call from Qt into game code (handlers, actions, events) runs inside a dispatch scope:
// its depth tells when no handler is running, and an exception is reported on stderr instead of
// reaching Qt's event loop. Private to the framework.
#include <exception>
#include <utility>

namespace fw::detail {

class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};
int DispatchDepth();
void ReportException(const char* where, const char* what);

// Runs game code; an exception is reported on stderr and never reaches Qt's event loop.
template <class F>
void Guarded(const char* where, F&& fn) {
  DispatchScope scope;
  try {
    std::forward<F>(fn)();
  } catch (const std::exception& e) {
    ReportException(where, e.what());
  } catch (...) {
    ReportException(where, "unknown exception");
  }
}

template <class R, class F>
R GuardedResult(const char* where, R fallback, F&& fn) {
  DispatchScope scope;
  try {
    return std::forward<F>(fn)();
  } catch (const std::exception& e) {
    ReportException(where, e.what());
  } catch (...) {
    ReportException(where, "unknown exception");
  }
  return fallback;
}

}  // namespace fw::detail
