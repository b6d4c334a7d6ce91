// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/restore.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "terminal/session/terminfo.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

// Shared with the signal handlers: written only with every signal blocked.
struct Saved {
  int fd = -1;      // the terminal
  int own_fd = -1;  // the program's own non-blocking description of it, or -1
  termios modes{};
  char sequences[512] = {};
  std::size_t length = 0;
};
Saved g_saved;
volatile std::sig_atomic_t g_ready = 0;  // g_saved holds a terminal
volatile std::sig_atomic_t g_taken = 0;  // and it is in the program's modes

// Runs `change` with every signal blocked, so that no handler sees it half done.
template <typename Change>
void WithSignalsBlocked(Change change) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, &previous);
  change();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void AppendCapability(std::string& bytes, const char* name) {
  bytes += ExpandedCapability(name);
}

// Another file description of the terminal on `fd`, which never blocks.
int OpenOwnDescription(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

TerminalRestore::TerminalRestore(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;  // no terminal: nothing to give back
  const int own_fd = OpenOwnDescription(fd);
  WithSignalsBlocked([&] {
    g_saved.fd = fd;
    g_saved.own_fd = own_fd;
    g_saved.modes = modes;
    g_saved.length = 0;
    g_ready = 1;
  });
}

TerminalRestore::~TerminalRestore() {
  if (g_ready == 0) return;
  const int own_fd = g_saved.own_fd;
  WithSignalsBlocked([] {
    g_ready = 0;
    g_taken = 0;
  });
  if (own_fd >= 0) close(own_fd);
}

void TerminalRestore::PrepareSequences(int line_count) {
  // CAN first: it ends whatever sequence an interrupted frame left unfinished.
  std::string bytes = "\x18";
  AppendCapability(bytes, "sgr0");
  AppendCapability(bytes, "rmacs");
  if (const char* address = StringCapability("cup")) {
    bytes += Expanded(Curses().tiparm(address, line_count - 1, 0));
  }
  AppendCapability(bytes, "cnorm");
  AppendCapability(bytes, "rmkx");
  AppendCapability(bytes, "rmcup");
  if (bytes.size() > sizeof g_saved.sequences) bytes.resize(sizeof g_saved.sequences);
  WithSignalsBlocked([&] {
    std::memcpy(g_saved.sequences, bytes.data(), bytes.size());
    g_saved.length = bytes.size();
  });
}

void TerminalRestore::SetTaken(bool taken) {
  if (g_ready != 0) g_taken = taken ? 1 : 0;
}

void TerminalRestore::RestoreNow() {
  if (g_ready == 0 || g_taken == 0) return;
  g_taken = 0;
  const int saved_errno = errno;
  tcflush(g_saved.fd, TCOFLUSH);
  tcsetattr(g_saved.fd, TCSANOW, &g_saved.modes);
  if (g_saved.own_fd >= 0) {
    [[maybe_unused]] const ssize_t written =
        write(g_saved.own_fd, g_saved.sequences, g_saved.length);
  } else {
    // Only where the terminal takes bytes now; even so, a write of more than it has room for
    // could wait, but the sequences are short.
    pollfd writable{g_saved.fd, POLLOUT, 0};
    if (poll(&writable, 1, 0) == 1 && (writable.revents & POLLOUT) != 0) {
      [[maybe_unused]] const ssize_t written = write(g_saved.fd, g_saved.sequences, g_saved.length);
    }
  }
  errno = saved_errno;
}

}  // namespace verdure::terminal
