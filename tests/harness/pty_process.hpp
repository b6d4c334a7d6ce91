// SPDX-License-Identifier: GPL-3.0-or-later
// A program run in a pseudo-terminal of its own, for the end-to-end tests and the benchmarks:
// started with a plain environment in a working directory, its terminal's master side open
// here for its output and the keys typed at it, ended (killed) when the object goes.
//
// As a job, the program runs as the foreground job of a small stand-in for a shell, the
// session leader of the terminal: so it can be stopped by SIGTSTP (the kernel does not stop
// an orphaned process group), it hears of a hang-up as under a real shell (SIGHUP passed on),
// and the status seen here is the program's own. Otherwise it is the session leader itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace verdure::pty {

struct ExitStatus {
  bool exited = false;  // by exit(); otherwise killed by `signal`
  int code = -1;
  int signal = 0;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
ExitStatus ExitedWith(int code);
ExitStatus KilledBy(int signal);
// The status of a waitpid() result.
ExitStatus StatusOf(int wait_status);
void PrintTo(const ExitStatus& status, std::ostream* out);

struct ProcessOptions {
  std::vector<std::string> argv{};         // argv[0] is the program's path
  std::vector<std::string> environment{};  // NAME=VALUE, all the program gets
  std::filesystem::path directory{};       // its working directory
  int rows = 25;
  int columns = 80;
  // The size of a character cell in pixels that the terminal reports; 0 for none.
  int cell_width = 0;
  int cell_height = 0;
  bool as_job = false;         // under the stand-in shell (see above)
  bool ignore_hangup = false;  // as a job started with SIGHUP ignored, as nohup does
  // Written on the terminal by the stand-in shell before the program starts, as a prompt
  // would be.
  std::string banner{};
};

class PtyProcess {
 public:
  explicit PtyProcess(const ProcessOptions& options);
  // Kills the program (and the stand-in shell) if it still runs.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // The terminal's master side, -1 once hung up.
  int master() const { return master_; }
  // The program itself; -1 when it could not be started.
  pid_t pid() const { return program_; }

  // Writes all of `bytes` to the terminal, as typed on it; false when it takes no more.
  bool Write(std::string_view bytes);
  // Changes the terminal's size; the kernel tells the program with SIGWINCH.
  void Resize(int rows, int columns);
  // Sends the program `signal`.
  void Signal(int signal) const;
  // Closes the terminal's master side, as closing the terminal window does.
  void HangUp();
  // How the program ended, once it has: `block` waits for that.
  std::optional<ExitStatus> Reap(bool block);

 private:
  ProcessOptions options_;
  int master_ = -1;
  pid_t leader_ = -1;   // the session leader, whose exit status is the program's
  pid_t program_ = -1;  // the same process when not run as a job
  std::optional<ExitStatus> exit_;
};

// A program run without a terminal: standard input from /dev/null, standard output and
// error together into `output`.
struct PlainRun {
  ExitStatus status;
  std::string output;
};
PlainRun RunWithoutTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment);

// Reads the master side of the terminal, waiting up to `wait` for the first bytes; nothing
// when none came within it, an empty string once the terminal is closed.
std::optional<std::string> ReadOutput(int master, std::chrono::milliseconds wait);

}  // namespace verdure::pty
