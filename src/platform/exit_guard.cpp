#include "platform/exit_guard.h"

#include <unistd.h>

#include <atomic>

namespace oxa {

namespace {
// Of process scope: a signal handler has no other way to reach them. Any thread (the audio
// mixer's too) may take the signal, so they are lock-free atomics.
std::atomic<int> g_writes{0};
std::atomic<int> g_pending_exit{-1};
static_assert(std::atomic<int>::is_always_lock_free);
}  // namespace

FileWriteGuard::FileWriteGuard() {
  ++g_writes;
}

FileWriteGuard::~FileWriteGuard() {
  if (--g_writes == 0 && g_pending_exit >= 0) ::_exit(g_pending_exit);
}

void ForceExit(int status) {
  if (g_writes == 0) ::_exit(status);
  g_pending_exit = status;
}

}  // namespace oxa
