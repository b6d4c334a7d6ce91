// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: -d DIR or --data DIR (also --data=DIR), --window or --terminal,
// --font FILE (also --font=FILE; not with --terminal), --contrast[=RATIO], -h or --help,
// --version; or the line mode's commands, cerca PAROLA... (search) and mostra NOME|NUMERO
// (show), with --catalogo NAME, --color=WHEN and --json, options standing before or after the
// command and its words.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/data_directory.hpp"

namespace verdure::shell {

struct CommandLine {
  enum class Request { kRun, kHelp, kVersion };
  // The line mode's command; kNone: the full-screen program.
  enum class LineCommand { kNone, kSearch, kShow };
  // When the words found are marked: as grep's --color.
  enum class Colour { kAuto, kAlways, kNever };
  // Where the screen is shown; kAutomatic: the terminal when the program has one, else a
  // window where there is a graphical display.
  enum class BackEnd { kAutomatic, kTerminal, kWindow };
  Request request = Request::kRun;
  BackEnd back_end = BackEnd::kAutomatic;
  std::optional<std::string> data_directory;  // from --data
  std::optional<std::string> font;            // from --font: the window's PSF font file
  LineCommand line_command = LineCommand::kNone;
  std::vector<std::string> words;        // after the line mode's command
  std::optional<std::string> catalogue;  // from --catalogo
  Colour colour = Colour::kAuto;         // from --color
  bool json = false;                     // from --json
  std::optional<double> contrast;        // from --contrast: the minimum contrast ratio
};

// A command line the program cannot follow; `message` names the argument at fault.
struct UsageError {
  std::string message;
};

// Reads the arguments (the program's name left out).
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string_view> arguments);

// A contrast ratio as the user writes it: a number from 1 to 21 ("4.5", or "4,5" as Italian
// writes it); nothing when it is not one.
std::optional<double> ParseContrastRatio(std::string_view text);

// The minimum contrast the program draws with: --contrast's, else VERDURE_CONTRAST's
// (`variable`, nullptr where unset; empty counts as unset); a UsageError for a variable that
// holds no ratio.
std::variant<std::optional<double>, UsageError> ChooseContrast(const CommandLine& command,
                                                               const char* variable);

// The usage lines, shown after a usage error.
extern const std::string_view kUsage;

// The text of --help, ending with the data directory the program would use and whether it
// exists.
std::string HelpText(const DataDirectory& directory);

// The text of --version: the version and the data directory the program would use.
std::string VersionText(std::string_view version, const DataDirectory& directory);

}  // namespace verdure::shell
