// SPDX-License-Identifier: GPL-3.0-or-later
// A shell command run to its end, for tests that check what a tool prints.
#pragma once

#include <string>

namespace verdure::test {

struct CommandRun {
  int status = -1;     // the exit status; -1 when the command did not exit normally
  std::string output;  // standard output and standard error
};

// Runs `command` through the shell and collects everything it prints.
CommandRun RunCommand(const std::string& command);

}  // namespace verdure::test
