// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace verdure::terminal {
namespace {

enum class Reaction { kStop, kContinue, kResize };

struct Watched {
  int signal;
  Reaction reaction;
};

// The position here is also the index into g_arrived, g_previous and g_installed.
constexpr std::array<Watched, 3> kWatched = {{
    {SIGTSTP, Reaction::kStop},
    {SIGCONT, Reaction::kContinue},
    {SIGWINCH, Reaction::kResize},
}};

// Shared with the handlers, which may only touch these.
volatile std::sig_atomic_t g_arrived[kWatched.size()];
// Globals, because a handler receives nothing but the signal's number.
int g_pipe_read = -1;
int g_pipe_write = -1;

// What was installed before, and whether this watch installed a handler for the signal.
struct sigaction g_previous[kWatched.size()];
bool g_installed[kWatched.size()];

// Sets the flag before writing the byte, so whoever the byte wakes finds the flag set. A full pipe
// loses the byte harmlessly, since others already wait there, and errno is put back for the code
// that was interrupted.
void NoteSignal(int signal) {
  const int saved_errno = errno;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (kWatched[i].signal == signal) g_arrived[i] = 1;
  }
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(g_pipe_write, &byte, 1);
  errno = saved_errno;
}

void SetDefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void Unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
  int fds[2];
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and the emptying loop in
  // TakeArrived stops once nothing is left. The pipe exists before any handler that writes to it.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  g_pipe_read = fds[0];
  g_pipe_write = fds[1];
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    g_arrived[i] = 0;
    sigaction(kWatched[i].signal, nullptr, &g_previous[i]);
    const bool ignored = g_previous[i].sa_handler == SIG_IGN;
    // An ignored SIGTSTP stays ignored, and MayStop then answers false. The other two signals get
    // the handler even if they were ignored.
    g_installed[i] = !(ignored && kWatched[i].reaction == Reaction::kStop);
    if (g_installed[i]) sigaction(kWatched[i].signal, &action, nullptr);
  }
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    // The old actions return before the pipe closes; otherwise a late signal would write to a
    // closed or reused descriptor.
    if (g_installed[i]) sigaction(kWatched[i].signal, &g_previous[i], nullptr);
  }
  close(g_pipe_read);
  close(g_pipe_write);
  g_pipe_read = g_pipe_write = -1;
}

// For waiting only: TakeArrived does the reading, and the descriptor closes with the watch.
int SignalWatch::wake_fd() const {
  return g_pipe_read;
}

// Several signals of one kind since the last call are reported as one.
ArrivedSignals SignalWatch::TakeArrived() {
  ArrivedSignals arrived;
  // The display asks before every drawing: without a signal noted, no system call.
  bool noted = false;
  for (const volatile std::sig_atomic_t& flag : g_arrived) noted = noted || flag != 0;
  if (!noted) return arrived;
  // The pipe before the flags: a signal that comes after it was emptied leaves its byte for
  // the next wait.
  char bytes[64];
  while (read(g_pipe_read, bytes, sizeof bytes) > 0) {
  }
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (!g_arrived[i]) continue;
    g_arrived[i] = 0;
    switch (kWatched[i].reaction) {
      case Reaction::kStop:
        arrived.stopped = true;
        break;
      case Reaction::kContinue:
        arrived.continued = true;
        break;
      case Reaction::kResize:
        arrived.resized = true;
        break;
    }
  }
  return arrived;
}

bool SignalWatch::MayStop() const {
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (kWatched[i].reaction == Reaction::kStop && !g_installed[i]) return false;
  }
  return true;
}

void SignalWatch::StopUntilContinued() {
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  // The default action goes in before the unblocking, so that a pending SIGTSTP stops the program
  // instead of reaching NoteSignal.
  SetDefaultAction(SIGTSTP);
  Unblock(SIGTSTP);
  // The program stops inside this call and goes on from here after SIGCONT; only then does the
  // handler return, ready for the next stop.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace verdure::terminal
