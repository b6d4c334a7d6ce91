// SPDX-License-Identifier: GPL-3.0-or-later
// A program run as a user meets it: in a pseudo-terminal of its own, its output read on the
// master side as it arrives, timed and counted, and fed to a terminal emulator (libvterm) that
// tells when the screen shows what it should. A thread of its own only reads and notes when
// each piece came, so that the emulator's work never delays the reading of what follows.
//
//   PtySession session({.argv = {"/usr/bin/dialog", ...}, .directory = "/tmp"});
//   session.Settle();                          // the first screen is drawn
//   const Snapshot list = TakeSnapshot(session.terminal());
//   const auto written = session.Press(VTERM_KEY_DOWN);
//   const auto shown = session.WaitUntil([&] { ... });
//
// Every wait has a timeout and throws BenchFailure when it runs out, with the screen as it
// was, so that a figure is never taken from a screen that did not come.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/attribute.hpp"
#include "harness/pty_process.hpp"
#include "harness/virtual_terminal.hpp"

namespace verdure::bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A benchmark could not take its figure: the program did not do what it was asked.
class BenchFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SessionOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path directory;
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";
  // Further variables, NAME=VALUE, such as tell a terminal with images.
  std::vector<std::string> environment{};
  // The size of a character cell in pixels that the terminal reports; 0: none reported.
  int cell_width = 0;
  int cell_height = 0;
};

class PtySession {
 public:
  // Starts the program; `started()` is the moment just before it was forked.
  explicit PtySession(const SessionOptions& options);
  // Kills the program.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return process_.pid(); }
  Clock::time_point started() const { return started_; }
  const pty::VirtualTerminal& terminal() const { return terminal_; }

  // Types bytes, or a key as the terminal sends it in its present modes; returns the moment
  // just before they were written.
  Clock::time_point Type(std::string_view bytes);
  Clock::time_point Press(VTermKey key);
  // The bytes the terminal sends for `key` in its present modes.
  std::string KeyBytes(VTermKey key);
  // Changes the terminal's size; the kernel tells the program with SIGWINCH.
  void Resize(int rows, int columns);

  // Reads output until `shown` holds; returns the moment the output that made it hold was
  // read. Throws BenchFailure after `timeout`.
  Clock::time_point WaitUntil(const std::function<bool()>& shown,
                              std::chrono::milliseconds timeout = 10s);
  // Reads output until none came for `quiet`; returns the moment the last output was read
  // (the start of the wait when none came).
  Clock::time_point Settle(std::chrono::milliseconds quiet = 200ms,
                           std::chrono::milliseconds timeout = 20s);
  // Reads whatever the program writes for `duration`.
  void ReadFor(std::chrono::milliseconds duration);
  // Reads everything until the program closes its terminal (it ended). Throws BenchFailure
  // after `timeout`.
  void ReadUntilClosed(std::chrono::milliseconds timeout = 20s);

  // Bytes the program wrote since the last call.
  std::size_t TakeByteCount();

  // The screen as text, for failure messages.
  std::string Dump() const { return terminal_.Dump(); }

 private:
  // A piece of output as one read took it.
  struct Chunk {
    Clock::time_point read_at;
    std::string bytes;
  };

  // The reading thread.
  void Collect();
  // Feeds the emulator the next piece read, waiting up to `wait` for one; false when none came.
  bool TakeChunk(std::chrono::milliseconds wait);
  // How the program ended, for failure messages.
  std::string ExitStatus();

  Clock::time_point started_ = Clock::now();
  pty::PtyProcess process_;
  pty::VirtualTerminal terminal_;
  Clock::time_point last_read_;  // when the last piece fed was read
  std::size_t byte_count_ = 0;

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Chunk> chunks_;  // read, not yet fed
  bool closed_ = false;       // the program closed its terminal
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// What the user sees in one cell.
struct ShownCell {
  char32_t character;
  console::Rgb foreground;
  console::Rgb background;
  bool bold;
  bool blink;
  bool reverse;
  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// The whole screen, row by row.
struct Snapshot {
  int columns = 0;
  std::vector<ShownCell> cells;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot TakeSnapshot(const pty::VirtualTerminal& terminal);

// The rows in which two snapshots differ.
std::vector<int> RowsThatDiffer(const Snapshot& a, const Snapshot& b);

// Whether the terminal shows the rows `rows` of `snapshot` (all of it when `rows` is empty).
bool Shows(const pty::VirtualTerminal& terminal, const Snapshot& snapshot,
           const std::vector<int>& rows = {});

}  // namespace verdure::bench
