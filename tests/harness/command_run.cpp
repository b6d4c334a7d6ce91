// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/command_run.hpp"

#include <sys/wait.h>

#include <cstdio>

namespace verdure::test {

// Reads the pipe to its end before pclose, so that a command with much output cannot stall on a
// full pipe; a failed popen leaves the status at -1.
CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.append(buffer, count);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace verdure::test
