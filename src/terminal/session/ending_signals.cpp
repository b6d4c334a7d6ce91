// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/ending_signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "terminal/session/restore.hpp"

// AddressSanitizer reports faults itself: GCC tells through __SANITIZE_ADDRESS__, clang
// through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VERDURE_FAULTS_TO_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERDURE_FAULTS_TO_SANITIZER 1
#endif
#endif

namespace verdure::terminal {
namespace {

constexpr std::array kEndingSignals = {
    SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,   SIGUSR2, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT, SIGTRAP,
};
constexpr std::array kFaults = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

#if defined(VERDURE_FAULTS_TO_SANITIZER)
constexpr bool kHandleFaults = false;
#else
constexpr bool kHandleFaults = true;
#endif

// What was installed before, for each signal this installed a handler for.
struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

// The faults' handler runs here: a stack overflow leaves no room on the program's stack.
alignas(16) char g_fault_stack[64 * 1024];
stack_t g_previous_stack;
bool g_stack_installed = false;

void EndBySignal(int signal) {
  TerminalRestore::RestoreNow();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the signal could not end the process
}

void Install(int signal, int flags) {
  struct sigaction previous {};
  // Fails for the real-time signals that the C library keeps for itself.
  if (sigaction(signal, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = EndBySignal;
  sigfillset(&action.sa_mask);  // one ending at a time
  action.sa_flags = flags;
  if (sigaction(signal, &action, nullptr) != 0) return;
  g_previous[signal] = previous;
  g_installed[signal] = true;
}

void InstallFaultStack() {
  stack_t stack{};
  stack.ss_sp = g_fault_stack;
  stack.ss_size = sizeof g_fault_stack;
  g_stack_installed = sigaltstack(&stack, &g_previous_stack) == 0;
}

}  // namespace

EndingSignals::EndingSignals() {
  for (const int signal : kEndingSignals) Install(signal, 0);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Install(signal, 0);
  if (!kHandleFaults) return;
  InstallFaultStack();
  for (const int signal : kFaults) Install(signal, SA_ONSTACK);
}

EndingSignals::~EndingSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!g_installed[signal]) continue;
    sigaction(signal, &g_previous[signal], nullptr);
    g_installed[signal] = false;
  }
  if (g_stack_installed) sigaltstack(&g_previous_stack, nullptr);
  g_stack_installed = false;
}

}  // namespace verdure::terminal
