// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture tools' command lines have in common: --help and --version, the usage
// error, the message of a failure, each said with the texts from outside escaped.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace verdure::picture {

struct ToolDescription {
  std::string_view name;   // "verdure-png2scr"
  std::string_view usage;  // the usage lines and what the tool does, each line ended
};

// The exit status when the first argument asks for --help or --version (written on standard
// output, or a usage error when more follows); nothing for any other command line.
std::optional<int> AnswerHelpOrVersion(const ToolDescription& tool,
                                       std::span<const std::string_view> arguments);

// "NAME: PROBLEM" and the usage on standard error; the exit status of a usage error, 2.
int WrongUsage(const ToolDescription& tool, std::string_view problem);

// "NAME: MESSAGE" on standard error; the exit status of a failure, 1.
int Failure(const ToolDescription& tool, std::string_view message);

}  // namespace verdure::picture
