// SPDX-License-Identifier: GPL-3.0-or-later
// verdure: an interactive reference on the health properties of common vegetables.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "shell/command_line.hpp"
#include "shell/data_directory.hpp"
#include "shell/program.hpp"
#include "terminal/display.hpp"

namespace {

// The line left on standard error after a fatal error report, once the terminal is back:
// "verdure: File not found: zolbena.scr (in /home/anna)".
void PrintTrace(const verdure::console::FatalErrorNote& note,
                const verdure::shell::DataDirectory& directory) {
  const std::string message(verdure::console::MessageOf(note.error));
  if (note.file_name.empty()) {
    std::fprintf(stderr, "verdure: %s\n", message.c_str());
  } else {
    std::fprintf(stderr, "verdure: %s: %s (in %s)\n", message.c_str(), note.file_name.c_str(),
                 directory.path.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = shell::ParseCommandLine(arguments);
  if (const auto* error = std::get_if<shell::UsageError>(&parsed)) {
    std::fprintf(stderr, "verdure: %s\n%.*s", error->message.c_str(),
                 static_cast<int>(shell::kUsage.size()), shell::kUsage.data());
    return 2;
  }
  const shell::CommandLine& command = std::get<shell::CommandLine>(parsed);
  const shell::DataDirectory directory = shell::ChooseDataDirectory(shell::CluesOfThisProgram(
      command.data_directory, VERDURE_DATA_FROM_PROGRAM, VERDURE_INSTALLED_DATA));
  if (command.request == shell::CommandLine::Request::kHelp) {
    std::fputs(shell::HelpText(directory).c_str(), stdout);
    return 0;
  }
  if (command.request == shell::CommandLine::Request::kVersion) {
    std::fputs(shell::VersionText(VERDURE_VERSION, directory).c_str(), stdout);
    return 0;
  }
  // Entered before the screen is touched: the files are opened by their names there.
  if (const auto problem = shell::EnterDataDirectory(directory)) {
    std::fprintf(stderr, "verdure: %s\n", problem->c_str());
    return 1;
  }

  std::optional<console::FatalErrorNote> fatal_error;
  int status = 1;
  try {
    terminal::TerminalDisplay display;
    console::Console console(display);
    status = shell::RunProgram(console);
    fatal_error = console.fatal_error();
  } catch (const terminal::TerminalUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Caught here so that the display is destroyed, giving the terminal back, before the
    // program ends.
    std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
    return 1;
  }
  // The display is gone and the terminal given back: the line stays on the normal screen.
  if (fatal_error) PrintTrace(*fatal_error, directory);
  return status;
}
