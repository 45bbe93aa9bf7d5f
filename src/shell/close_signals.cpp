#include "shell/close_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/exit_guard.h"

namespace oxa {

namespace {

// Of process scope: the handlers have no other way to reach it, nor to the handlers they
// replace. Any thread may take the signal, so the flag is a lock-free atomic.
std::atomic<int> g_received{0};

// The status of a process ended by the signal, as shells report it.
int StatusOf(int signo) {
  return 128 + signo;
}

void OnCloseSignal(int signo) {
  int none = 0;
  if (!g_received.compare_exchange_strong(none, signo)) {
    ForceExit(StatusOf(g_received));  // asked twice: no more waiting
    return;
  }
  ::alarm(kCloseGraceSeconds);
}

void OnGraceOver(int) {
  ForceExit(StatusOf(g_received));
}

struct sigaction Handler(void (*fn)(int)) {
  struct sigaction action {};
  action.sa_handler = fn;
  sigemptyset(&action.sa_mask);
  return action;
}

struct sigaction g_old_term, g_old_int, g_old_alarm;

}  // namespace

CloseSignals::CloseSignals() {
  g_received = 0;
  const struct sigaction close = Handler(OnCloseSignal), grace = Handler(OnGraceOver);
  ::sigaction(SIGTERM, &close, &g_old_term);
  ::sigaction(SIGINT, &close, &g_old_int);
  ::sigaction(SIGALRM, &grace, &g_old_alarm);
}

CloseSignals::~CloseSignals() {
  ::alarm(0);
  ::sigaction(SIGTERM, &g_old_term, nullptr);
  ::sigaction(SIGINT, &g_old_int, nullptr);
  ::sigaction(SIGALRM, &g_old_alarm, nullptr);
}

int CloseSignals::Received() {
  return g_received;
}

}  // namespace oxa
