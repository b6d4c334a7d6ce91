// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/process_figures.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/pty_session.hpp"

namespace verdure::bench {
namespace {

// The name may be a path below the process's directory, such as "task/12/status". The file is
// streamed to its end because /proc does not give a useful size beforehand. A process that has
// already gone ends in BenchFailure.
std::string ProcFile(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  if (!file) throw BenchFailure("no /proc entry for process " + std::to_string(pid));
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The number after "name:" in /proc/PID/status.
long StatusField(const std::string& status, const std::string& name) {
  // The leading newline ties the match to the start of a line. Without it,
  // "voluntary_ctxt_switches" could be found inside "nonvoluntary_ctxt_switches".
  const std::size_t at = status.find("\n" + name + ":");
  if (at == std::string::npos) throw BenchFailure("no " + name + " in /proc/PID/status");
  // The 2 steps over the newline and the colon; stol then skips the tab and stops before a unit
  // such as " kB".
  return std::stol(status.substr(at + name.size() + 2));
}

}  // namespace

ProcessUsage UsageOf(pid_t pid) {
  ProcessUsage usage;
  // Fields 14 and 15 of stat, counted after the command name, which may hold blanks: the
  // whole process's, every thread's included.
  const std::string stat = ProcFile(pid, "stat");
  // Two characters past the last closing parenthesis is field 3, so the loop drops fields 3 to 13
  // and leaves field 14 next.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long user = 0;
  long system = 0;
  fields >> user >> system;
  usage.cpu_ticks = user + system;
  // The time on a processor and the context switches are each thread's own.
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  // If the directory cannot be opened, the iterator equals the end and the loop does nothing; the
  // check after it then reports the failure.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const std::string name = task.path().filename().string();
    const std::string thread = "task/" + name + "/";
    long long run_ns = 0;
    std::istringstream(ProcFile(pid, (thread + "schedstat").c_str())) >> run_ns;
    usage.on_cpu += std::chrono::nanoseconds(run_ns);
    const std::string status = ProcFile(pid, (thread + "status").c_str());
    usage.wakeups += StatusField(status, "voluntary_ctxt_switches") +
                     StatusField(status, "nonvoluntary_ctxt_switches");
  }
  if (error) throw BenchFailure("no threads listed for process " + std::to_string(pid));
  return usage;
}

// The counters only mean something as a difference here: use over an interval is the later reading
// minus the earlier one of the same process.
ProcessUsage operator-(const ProcessUsage& after, const ProcessUsage& before) {
  return {after.cpu_ticks - before.cpu_ticks, after.on_cpu - before.on_cpu,
          after.wakeups - before.wakeups};
}

long PeakResidentKb(pid_t pid) {
  return StatusField(ProcFile(pid, "status"), "VmHWM");
}

std::chrono::nanoseconds ClockTick() {
  // At 100 ticks a second this gives 10,000,000 ns.
  return std::chrono::nanoseconds(1'000'000'000 / sysconf(_SC_CLK_TCK));
}

std::string FirstLineOf(const char* command) {
  std::FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return "?";
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  std::string text = read ? line : "?";
  // For a line that is only a newline, find_last_not_of returns npos, and npos + 1 wraps to 0, so
  // the result is empty rather than "?".
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

}  // namespace verdure::bench
