// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: -d DIR or --data DIR (also --data=DIR), --window or --terminal,
// --font FILE (also --font=FILE; not with --terminal), -h or --help, --version.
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
  // Where the screen is shown; kAutomatic: the terminal when the program has one, else a
  // window where there is a graphical display.
  enum class BackEnd { kAutomatic, kTerminal, kWindow };
  Request request = Request::kRun;
  BackEnd back_end = BackEnd::kAutomatic;
  std::optional<std::string> data_directory;  // from --data
  std::optional<std::string> font;            // from --font: the window's PSF font file
};

// A command line the program cannot follow; `message` names the argument at fault.
struct UsageError {
  std::string message;
};

// Reads the arguments (the program's name left out).
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> arguments);

// The usage lines, shown after a usage error.
extern const std::string_view kUsage;

// The text of --help, ending with the data directory the program would use and whether it
// exists.
std::string HelpText(const DataDirectory& directory);

// The text of --version: the version and the data directory the program would use.
std::string VersionText(std::string_view version, const DataDirectory& directory);

}  // namespace verdure::shell
