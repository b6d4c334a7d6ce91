// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: -d DIR or --data DIR (also --data=DIR), --help, --version.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "shell/data_directory.hpp"

namespace verdure::shell {

struct CommandLine {
  enum class Request { kRun, kHelp, kVersion };
  Request request = Request::kRun;
  std::optional<std::string> data_directory;  // from --data
};

// A command line the program cannot follow; `message` names the argument at fault.
struct UsageError {
  std::string message;
};

// Reads the arguments (the program's name left out).
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> arguments);

// The usage lines, shown after a usage error.
extern const std::string_view kUsage;

// The text of --help, ending with the data directory the program would use.
std::string HelpText(const DataDirectory& directory);

// The text of --version: the version and the data directory the program would use.
std::string VersionText(std::string_view version, const DataDirectory& directory);

}  // namespace verdure::shell
