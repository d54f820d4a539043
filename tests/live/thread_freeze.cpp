// Stops one thread of another process for a while, and only that thread: ptrace seizes single
// threads, where a signal would stop the whole process. The live sound test freezes the
// thread of the sound server that answers its clients while the server's mixing thread runs
// on, as a busy desktop can leave it at worst.
//
//   thread_freeze TID SECONDS
//
// Returns once the thread runs again: 0, or 77 (with the reason) when it cannot be seized
// here (no ptrace allowed), 2 on bad arguments.
#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TID SECONDS\n", argv[0]);
    return 2;
  }
  const pid_t tid = static_cast<pid_t>(std::atol(argv[1]));
  const double seconds = std::atof(argv[2]);
  if (tid <= 0 || seconds < 0) return 2;
  if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0 || ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0) {
    std::printf("thread_freeze: thread %d cannot be seized: %s\n", static_cast<int>(tid), std::strerror(errno));
    return 77;
  }
  int status = 0;
  if (waitpid(tid, &status, __WALL) != tid) {
    std::printf("thread_freeze: thread %d did not stop: %s\n", static_cast<int>(tid), std::strerror(errno));
    ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    return 77;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  // A signal that came meanwhile stopped it first: it gets that signal when let go.
  const int signal = WIFSTOPPED(status) && (status >> 16) == 0 && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
  ptrace(PTRACE_DETACH, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  return 0;
}
