// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/tool_command_line.hpp"

#include <cstdio>
#include <string>

#include "console/printable.hpp"

namespace verdure::picture {
namespace {

// Gives the tools their shared replies and exit statuses: 0 for an answered --help or --version, 2
// for wrong usage, 1 for a failure. A main asks AnswerHelpOrVersion first and goes on only when it
// returns nothing. Error messages pass through Say, which escapes them and prints the name with an
// explicit length, because a string_view need not end in a zero byte.
void Say(const ToolDescription& tool, std::string_view message) {
  const std::string shown = console::Printable(message);
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(tool.name.size()), tool.name.data(),
               shown.c_str());
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(const ToolDescription& tool,
                                       std::span<const std::string_view> arguments) {
  // The test for an empty list must come first, as it guards arguments[0].
  if (arguments.empty() || (arguments[0] != "--help" && arguments[0] != "--version")) {
    return std::nullopt;
  }
  if (arguments.size() > 1)
    return WrongUsage(tool, "unexpected argument " + std::string(arguments[1]));
  if (arguments[0] == "--help") {
    std::fwrite(tool.usage.data(), 1, tool.usage.size(), stdout);
  } else {
    std::printf("%.*s %s\n", static_cast<int>(tool.name.size()), tool.name.data(), VERDURE_VERSION);
  }
  return 0;
}

int WrongUsage(const ToolDescription& tool, std::string_view problem) {
  Say(tool, problem);
  std::fwrite(tool.usage.data(), 1, tool.usage.size(), stderr);
  return 2;
}

int Failure(const ToolDescription& tool, std::string_view message) {
  Say(tool, message);
  return 1;
}

}  // namespace verdure::picture
