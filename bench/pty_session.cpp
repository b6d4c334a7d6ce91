/*
 * Runs a program in a pseudo-terminal and turns its output into screens that can be waited for and
 * compared. The thread in Collect queues time-stamped pieces; TakeChunk, on the caller's thread,
 * feeds them to the emulator and sends its answers back. The waits are loops around TakeChunk, so
 * output reaches the screen only while one of them runs. mutex_ guards the queue and closed_,
 * while the emulator, last_read_ and byte_count_ are left to the caller's thread and need no lock.
 */
#include "bench/pty_session.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace verdure::bench {
namespace {

// The environment of the programs: a plain one, the same for both, so that nothing of the
// machine the benchmark runs on changes what they do.
pty::ProcessOptions ProcessOptionsFor(const SessionOptions& options) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                          "HOME=" + options.directory.string(), "LANG=C.UTF-8",
                                          "TERM=" + options.term};
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  return {.argv = options.argv,
          .environment = std::move(environment),
          .directory = options.directory,
          .rows = options.rows,
          .columns = options.columns,
          .cell_width = options.cell_width,
          .cell_height = options.cell_height};
}

ShownCell ShownCellOf(const pty::ScreenCell& cell) {
  return {cell.character, cell.foreground, cell.background, cell.bold, cell.blink, cell.reverse};
}

}  // namespace

PtySession::PtySession(const SessionOptions& options)
    : process_(ProcessOptionsFor(options)), terminal_(options.rows, options.columns) {
  last_read_ = started_;
  // Started last, as Collect uses the process, the mutex and the queue at once.
  reader_ = std::thread([this] { Collect(); });
}

PtySession::~PtySession() {
  stop_ = true;
  // The reader sees stop_ within about one 20 ms read; it must be gone before the members it uses
  // are destroyed.
  reader_.join();
}

void PtySession::Collect() {
  while (!stop_) {
    std::optional<std::string> output = pty::ReadOutput(process_.master(), 20ms);
    if (!output) continue;
    // Taken before the lock, so that a wait for the mutex does not count as the program's time.
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(mutex_);
    // No value meant that nothing came in time; an empty string means the terminal is closed, and
    // ends the thread.
    if (output->empty()) {
      closed_ = true;
      arrived_.notify_all();
      return;
    }
    chunks_.push_back({now, std::move(*output)});
    arrived_.notify_all();
  }
}

Clock::time_point PtySession::Type(std::string_view bytes) {
  const Clock::time_point now = Clock::now();
  if (!process_.Write(bytes)) throw BenchFailure("the program's terminal takes no more keys");
  return now;
}

Clock::time_point PtySession::Press(VTermKey key) {
  return Type(KeyBytes(key));
}

std::string PtySession::KeyBytes(VTermKey key) {
  terminal_.PressKey(key);
  // TakeChunk empties the outgoing bytes after each feed, so what is taken here is the key's
  // alone.
  return terminal_.TakeOutgoing();
}

void PtySession::Resize(int rows, int columns) {
  // Pieces still queued are fed at the new size too, since feeding happens only in later calls.
  terminal_.Resize(rows, columns);
  process_.Resize(rows, columns);
}

std::string PtySession::ExitStatus() {
  const std::optional<pty::ExitStatus> status = process_.Reap(false);
  if (!status) return "still running";
  if (status->exited) return "exit status " + std::to_string(status->code);
  return "signal " + std::to_string(status->signal);
}

bool PtySession::TakeChunk(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  if (!arrived_.wait_for(lock, wait, [this] { return !chunks_.empty() || closed_; })) {
    return false;
  }
  // Closing counts only once the queue is empty: the last output is fed before the failure is
  // thrown.
  if (chunks_.empty()) throw BenchFailure("the program ended: " + ExitStatus() + "\n" + Dump());
  const Chunk chunk = std::move(chunks_.front());
  chunks_.pop_front();
  // Unlocked before the slow part, so that the reader can queue more while the emulator works.
  lock.unlock();
  last_read_ = chunk.read_at;
  byte_count_ += chunk.bytes.size();
  terminal_.Feed(chunk.bytes);
  Type(terminal_.TakeOutgoing());  // answers to the program's queries, if it asks any
  return true;
}

Clock::time_point PtySession::WaitUntil(const std::function<bool()>& shown,
                                        std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!shown()) {
    // Rounded up, so that 0.4 ms left still waits 1 ms instead of counting as run out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw BenchFailure("the screen never came:\n" + Dump());
    TakeChunk(left);
  }
  return last_read_;
}

Clock::time_point PtySession::Settle(std::chrono::milliseconds quiet,
                                     std::chrono::milliseconds timeout) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + timeout;
  // Quiet is counted from when the last output was read, not from when it was fed.
  Clock::time_point quiet_since = start;
  // With a quiet of 200 ms, a piece read 150 ms after the start moves the end of the wait to 350
  // ms.
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(quiet_since + quiet - Clock::now());
    if (left.count() <= 0) return std::max(start, last_read_);
    // A piece queued before the start has an earlier time, which must not shorten the wait.
    if (TakeChunk(left)) quiet_since = std::max(quiet_since, last_read_);
    if (Clock::now() > deadline) throw BenchFailure("the program never stops writing");
  }
}

void PtySession::ReadFor(std::chrono::milliseconds duration) {
  const Clock::time_point end = Clock::now() + duration;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    // A program that ends during the wait makes this throw, as in WaitUntil and Settle.
    TakeChunk(left);
  }
}

void PtySession::ReadUntilClosed(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (!arrived_.wait_until(lock, deadline, [this] { return !chunks_.empty() || closed_; })) {
        throw BenchFailure("the program never ends:\n" + Dump());
      }
      // Checked here because TakeChunk would throw on a closed, empty queue, and here the end is
      // what is wanted.
      if (chunks_.empty()) return;  // closed, and everything read
    }
    // The block above has released the mutex, which TakeChunk locks itself; a piece is already
    // there, so no wait is needed.
    TakeChunk(0ms);
  }
}

std::size_t PtySession::TakeByteCount() {
  return std::exchange(byte_count_, 0);
}

Snapshot TakeSnapshot(const pty::VirtualTerminal& terminal) {
  Snapshot snapshot;
  snapshot.columns = terminal.columns();
  for (int row = 0; row < terminal.rows(); ++row) {
    for (int column = 0; column < terminal.columns(); ++column) {
      // Row by row: at 80 columns, row 2, column 5 is cell 165.
      snapshot.cells.push_back(ShownCellOf(terminal.Cell(row, column)));
    }
  }
  return snapshot;
}

std::vector<int> RowsThatDiffer(const Snapshot& a, const Snapshot& b) {
  std::vector<int> rows;
  // 2000 cells at 80 columns give 25 rows. `b` is read by the same layout, so both must have the
  // same size.
  const auto row_count = static_cast<int>(a.cells.size()) / a.columns;
  for (int row = 0; row < row_count; ++row) {
    const auto begin = static_cast<std::ptrdiff_t>(row * a.columns);
    if (!std::equal(a.cells.begin() + begin, a.cells.begin() + begin + a.columns,
                    b.cells.begin() + begin)) {
      rows.push_back(row);
    }
  }
  return rows;
}

bool Shows(const pty::VirtualTerminal& terminal, const Snapshot& snapshot,
           const std::vector<int>& rows) {
  const auto row_matches = [&](int row) {
    for (int column = 0; column < snapshot.columns; ++column) {
      const ShownCell& wanted =
          snapshot.cells[static_cast<std::size_t>(row * snapshot.columns + column)];
      if (ShownCellOf(terminal.Cell(row, column)) != wanted) return false;
    }
    return true;
  };
  // An empty list stands for the whole screen, so the result of RowsThatDiffer for equal snapshots
  // checks every row.
  if (!rows.empty()) return std::all_of(rows.begin(), rows.end(), row_matches);
  for (int row = 0; row < terminal.rows(); ++row) {
    if (!row_matches(row)) return false;
  }
  return true;
}

}  // namespace verdure::bench
