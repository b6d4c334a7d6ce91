// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/pty_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace verdure::pty {
namespace {

// How long the stand-in shell may take to report the program's process id.
constexpr std::chrono::seconds kStartPatience{10};

// The pointers lead into the strings themselves, so `strings` must outlive the result and stay
// unchanged while it is in use. The null pointer at the end is how execve finds the end of the
// list.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The pixel sizes are those of the whole terminal: 80 columns of cells 8 pixels wide give a
// `ws_xpixel` of 640, and a cell size of 0 leaves 0.
winsize SizeOf(const ProcessOptions& options, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(columns * options.cell_width);
  size.ws_ypixel = static_cast<unsigned short>(rows * options.cell_height);
  return size;
}

// --- Between fork and exec: async-signal-safe calls only ---

volatile pid_t g_job = 0;

// A signal handler takes no context, so the job comes from `g_job`. The negative id sends SIGHUP
// to the job's whole process group, not only its first process.
void PassHangUpOn(int) {
  kill(-g_job, SIGHUP);
}

// execve returns only when it fails, so a bad directory and a bad program both end in 127, the
// shells' status for a command not found. _exit keeps the copied parent's exit handlers and stdio
// buffers from running in the child.
[[noreturn]] void RunProgram(const char* directory, char* const* argv, char* const* envp) {
  if (chdir(directory) == 0) execve(argv[0], argv, envp);
  _exit(127);
}

// A background group that calls tcsetpgrp gets SIGTTOU, which would stop it, so the signal is
// ignored just for that call. Ignored signals stay ignored across execve: hence the return to
// SIG_DFL, and hence `ignore_hangup` reaches the program.
[[noreturn]] void RunJob(const char* directory, char* const* argv, char* const* envp,
                         bool ignore_hangup) {
  signal(SIGTTOU, SIG_IGN);
  setpgid(0, 0);
  tcsetpgrp(STDIN_FILENO, getpid());
  signal(SIGTTOU, SIG_DFL);
  signal(SIGHUP, ignore_hangup ? SIG_IGN : SIG_DFL);
  RunProgram(directory, argv, envp);
}

// Starts the job, reports its process id through `report_fd`, then ends in the same way as the job
// did, so that waiting for this process gives the program's status.
[[noreturn]] void RunShell(const char* directory, char* const* argv, char* const* envp,
                           bool ignore_hangup, std::string_view banner, int report_fd) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT leaves no core file in the working directory
  // The signal mask passes through fork and exec; emptying it here starts the program with no
  // signal blocked, whatever the tests' process had blocked.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction pass_on {};
  pass_on.sa_handler = PassHangUpOn;
  sigaction(SIGHUP, &pass_on, nullptr);
  // Written before the fork, so the banner comes ahead of anything the program prints.
  [[maybe_unused]] const ssize_t shown = write(STDOUT_FILENO, banner.data(), banner.size());
  const pid_t job = fork();
  if (job == 0) RunJob(directory, argv, envp, ignore_hangup);
  g_job = job;
  // RunJob makes the same call, as either process may run first; this way the group exists before
  // the id is reported.
  setpgid(job, job);
  [[maybe_unused]] const ssize_t reported = write(report_fd, &job, sizeof job);
  close(report_fd);
  int status = 0;
  // A hang-up caught by PassHangUpOn interrupts the wait, which must then go on. A stopped job
  // does not end it, as WUNTRACED is not given.
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  // The default action must be back before the signal is raised, or a job killed by SIGHUP would
  // only run PassHangUpOn here. The _exit below is for a signal that did not kill: 15 would give
  // 143.
  signal(WTERMSIG(status), SIG_DFL);
  kill(getpid(), WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

}  // namespace

ExitStatus ExitedWith(int code) {
  return {true, code, 0};
}
ExitStatus KilledBy(int signal) {
  return {false, -1, signal};
}

// Takes the status of a process that has ended: whatever is not an exit is read as a death by
// signal.
ExitStatus StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return ExitedWith(WEXITSTATUS(wait_status));
  return KilledBy(WTERMSIG(wait_status));
}

void PrintTo(const ExitStatus& status, std::ostream* out) {
  if (status.exited) {
    *out << "exit status " << status.code;
  } else {
    *out << "killed by signal " << status.signal;
  }
}

// The argument and environment arrays are built before the fork, as the child should not allocate
// memory between fork and exec.
PtyProcess::PtyProcess(const ProcessOptions& options) : options_(options) {
  std::vector<std::string> arguments = options.argv;
  std::vector<std::string> environment = options.environment;
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);
  const std::string directory = options.directory.string();
  int report[2] = {-1, -1};
  if (options.as_job && pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  winsize size = SizeOf(options, options.rows, options.columns);
  leader_ = forkpty(&master_, nullptr, nullptr, &size);
  if (leader_ < 0) throw std::runtime_error("forkpty");
  if (leader_ == 0) {
    if (!options.as_job) RunProgram(directory.c_str(), argv.data(), envp.data());
    close(report[0]);
    RunShell(directory.c_str(), argv.data(), envp.data(), options.ignore_hangup, options.banner,
             report[1]);
  }
  if (!options.as_job) {
    program_ = leader_;
    return;
  }
  // With this copy of the write end left open, the read below would never see the end of the pipe
  // if the shell died without reporting.
  close(report[1]);
  pollfd wait_report{report[0], POLLIN, 0};
  poll(&wait_report, 1, static_cast<int>(std::chrono::milliseconds(kStartPatience).count()));
  // Anything but a whole process id leaves -1, which Signal and the destructor do not send to.
  if (read(report[0], &program_, sizeof program_) != sizeof program_) program_ = -1;
  close(report[0]);
}

// In a job the program is a process apart from the leader, so each is killed. The blocking Reap
// then collects the leader, leaving no zombie.
PtyProcess::~PtyProcess() {
  if (!exit_) {
    if (program_ > 0) kill(program_, SIGKILL);
    kill(leader_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) close(master_);
}

// One write may take only part of the bytes, so the loop drops what went and offers the rest. No
// bytes at all count as success, even after HangUp.
bool PtyProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (master_ < 0) return false;
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void PtyProcess::Resize(int rows, int columns) {
  const winsize size = SizeOf(options_, rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProcess::Signal(int signal) const {
  if (program_ > 0) kill(program_, signal);  // never kill(-1): that is every process
}

// The -1 makes later calls of Write fail and keeps the destructor from closing the descriptor
// twice.
void PtyProcess::HangUp() {
  close(master_);
  master_ = -1;
}

// A process can be waited for only once, so the result is kept in `exit_` and later calls return
// it. Empty means that the leader still runs.
std::optional<ExitStatus> PtyProcess::Reap(bool block) {
  if (exit_) return exit_;
  int status = 0;
  if (waitpid(leader_, &status, block ? 0 : WNOHANG) == leader_) exit_ = StatusOf(status);
  return exit_;
}

PlainRun RunWithoutTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment) {
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = environment;
  std::vector<char*> argument_pointers = PointersTo(arguments);
  std::vector<char*> variable_pointers = PointersTo(variables);
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    // The copies made by dup2 are not close-on-exec, so they survive execve while the pipe's own
    // descriptors do not.
    dup2(nothing, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    execve(argument_pointers[0], argument_pointers.data(), variable_pointers.data());
    _exit(127);
  }
  close(output[1]);
  PlainRun run;
  char buffer[4096];
  ssize_t count = 0;
  // The output is read to its end before waitpid: a program that filled the pipe would otherwise
  // block on writing while this process waited for it.
  while ((count = read(output[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = StatusOf(status);
  return run;
}

std::optional<std::string> ReadOutput(int master, std::chrono::milliseconds wait) {
  pollfd readable{master, POLLIN, 0};
  if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return std::nullopt;
  char buffer[65536];
  const ssize_t count = read(master, buffer, sizeof buffer);
  // On Linux the master side fails with EIO once the other side is closed, so an error counts as
  // closed, like an end of file.
  if (count <= 0) return std::string();
  return std::string(buffer, static_cast<std::size_t>(count));
}

}  // namespace verdure::pty
