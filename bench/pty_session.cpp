#include "bench/pty_session.hpp"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace verdure::bench {
namespace {

// The environment of the programs: a plain one, the same for both, so that nothing of the
// machine the benchmark runs on changes what they do.
std::vector<std::string> EnvironmentFor(const SessionOptions& options) {
  return {"PATH=/usr/bin:/bin", "HOME=" + options.directory.string(), "LANG=C.UTF-8",
          "TERM=" + options.term};
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

ShownCell ShownCellOf(const e2e::ScreenCell& cell) {
  return {cell.character, cell.foreground, cell.background, cell.bold, cell.blink, cell.reverse};
}

}  // namespace

PtySession::PtySession(const SessionOptions& options) : terminal_(options.rows, options.columns) {
  std::vector<std::string> arguments = options.argv;
  std::vector<std::string> environment = EnvironmentFor(options);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);
  const std::string directory = options.directory.string();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw BenchFailure("forkpty failed");
  if (pid_ == 0) {
    if (chdir(directory.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  last_read_ = started_;
  reader_ = std::thread([this] { Collect(); });
}

PtySession::~PtySession() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  stop_ = true;
  reader_.join();
  close(master_);
}

void PtySession::Collect() {
  char buffer[65536];
  while (!stop_) {
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, 20) <= 0) continue;
    const ssize_t count = read(master_, buffer, sizeof buffer);
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(mutex_);
    if (count <= 0) {
      closed_ = true;
      arrived_.notify_all();
      return;
    }
    chunks_.push_back({now, std::string(buffer, static_cast<std::size_t>(count))});
    arrived_.notify_all();
  }
}

Clock::time_point PtySession::Type(std::string_view bytes) {
  const Clock::time_point now = Clock::now();
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) throw BenchFailure("the program's terminal takes no more keys");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return now;
}

Clock::time_point PtySession::Press(VTermKey key) {
  return Type(KeyBytes(key));
}

std::string PtySession::KeyBytes(VTermKey key) {
  terminal_.PressKey(key);
  return terminal_.TakeOutgoing();
}

void PtySession::Resize(int rows, int columns) {
  terminal_.Resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtySession::ExitStatus() {
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return "still running";
  reaped_ = true;
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

bool PtySession::TakeChunk(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  if (!arrived_.wait_for(lock, wait, [this] { return !chunks_.empty() || closed_; })) {
    return false;
  }
  if (chunks_.empty()) throw BenchFailure("the program ended: " + ExitStatus() + "\n" + Dump());
  const Chunk chunk = std::move(chunks_.front());
  chunks_.pop_front();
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
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(quiet_since + quiet - Clock::now());
    if (left.count() <= 0) return std::max(start, last_read_);
    if (TakeChunk(left)) quiet_since = std::max(quiet_since, last_read_);
    if (Clock::now() > deadline) throw BenchFailure("the program never stops writing");
  }
}

void PtySession::ReadFor(std::chrono::milliseconds duration) {
  const Clock::time_point end = Clock::now() + duration;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    TakeChunk(left);
  }
}

std::size_t PtySession::TakeByteCount() {
  return std::exchange(byte_count_, 0);
}

Snapshot TakeSnapshot(const e2e::VirtualTerminal& terminal) {
  Snapshot snapshot;
  snapshot.columns = terminal.columns();
  for (int row = 0; row < terminal.rows(); ++row) {
    for (int column = 0; column < terminal.columns(); ++column) {
      snapshot.cells.push_back(ShownCellOf(terminal.Cell(row, column)));
    }
  }
  return snapshot;
}

std::vector<int> RowsThatDiffer(const Snapshot& a, const Snapshot& b) {
  std::vector<int> rows;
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

bool Shows(const e2e::VirtualTerminal& terminal, const Snapshot& snapshot,
           const std::vector<int>& rows) {
  const auto row_matches = [&](int row) {
    for (int column = 0; column < snapshot.columns; ++column) {
      const ShownCell& wanted =
          snapshot.cells[static_cast<std::size_t>(row * snapshot.columns + column)];
      if (ShownCellOf(terminal.Cell(row, column)) != wanted) return false;
    }
    return true;
  };
  if (!rows.empty()) return std::all_of(rows.begin(), rows.end(), row_matches);
  for (int row = 0; row < terminal.rows(); ++row) {
    if (!row_matches(row)) return false;
  }
  return true;
}

}  // namespace verdure::bench
