// SPDX-License-Identifier: GPL-3.0-or-later
// verdure: an interactive reference on the health properties of common vegetables.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "console/display.hpp"
#include "console/display_unavailable.hpp"
#include "console/printable.hpp"
#include "console/program_end.hpp"
#include "lines/line_mode.hpp"
#include "shell/back_end_choice.hpp"
#include "shell/command_line.hpp"
#include "shell/data_directory.hpp"
#include "shell/program.hpp"
#include "terminal/output/charset.hpp"
#include "terminal/terminal_display.hpp"
#include "window_factory.hpp"

namespace {

using namespace verdure;
using BackEnd = shell::CommandLine::BackEnd;

// "verdure: MESSAGE" on standard error, with the texts from outside in it (paths, arguments)
// made printable. A message too long for one line of 80 columns is given in lines: those after
// the first stand without the program's name.
void Say(std::string_view message) {
  const char* prefix = "verdure: ";
  while (true) {
    const std::size_t end = message.find('\n');
    std::fprintf(stderr, "%s%s\n", prefix, console::Printable(message.substr(0, end)).c_str());
    if (end == std::string_view::npos) return;
    message.remove_prefix(end + 1);
    prefix = "";
  }
}

// The line left on standard error after a fatal error report, once the terminal is back:
// "verdure: File not found: zolbena.scr (in /home/anna)".
void PrintTrace(const console::FatalErrorNote& note, const shell::DataDirectory& directory) {
  const std::string message(console::MessageOf(note.error));
  if (note.file_name.empty()) {
    Say(message);
  } else {
    Say(message + ": " + note.file_name + " (in " + directory.path.string() + ")");
  }
}

// A command line the program cannot follow: what is wrong and the usage, exit status 2.
int UsageFailure(const shell::UsageError& error) {
  Say(error.message);
  std::fwrite(shell::kUsage.data(), 1, shell::kUsage.size(), stderr);
  return 2;
}

// Runs the program on the display `make_display` opens. The display is gone, and the
// terminal given back, before anything is written on standard error.
int RunOn(const DisplayMaker& make_display, const shell::DataDirectory& directory) {
  std::optional<console::FatalErrorNote> fatal_error;
  int status = 1;
  try {
    const std::unique_ptr<console::Display> display = make_display();
    console::Console console(*display);
    status = shell::RunProgram(console);
    fatal_error = console.fatal_error();
  } catch (const console::DisplayUnavailable& error) {
    Say(error.what());
    return 1;
  } catch (const std::exception& error) {
    Say(std::string("errore interno: ") + error.what());
    return 1;
  }
  if (fatal_error) PrintTrace(*fatal_error, directory);
  return status;
}

// Writes all of `bytes` on `stream`; false when it could not.
bool WriteAll(std::FILE* stream, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

// The line mode: search or show on the data directory, as lines on standard output.
int RunLines(const shell::CommandLine& command, const shell::DataDirectory& directory) {
  const terminal::GlyphSet glyphs = terminal::PrepareLocale();
  const char* no_color = std::getenv("NO_COLOR");
  const bool colour_wanted = no_color == nullptr || *no_color == '\0';
  lines::LineRequest request{
      .command = command.line_command == shell::CommandLine::LineCommand::kSearch
                     ? lines::LineRequest::Command::kSearch
                     : lines::LineRequest::Command::kShow,
      .words = command.words,
      .catalogue = command.catalogue,
      .json = command.json,
      .highlight = command.colour == shell::CommandLine::Colour::kAlways ||
                   (command.colour == shell::CommandLine::Colour::kAuto && colour_wanted &&
                    isatty(STDOUT_FILENO) == 1),
      .data_directory = directory.path.string(),
  };
  if (const auto problem = shell::UseDataDirectory(directory)) {
    Say(*problem);
    return lines::kTrouble;
  }
  const lines::LineResult result = lines::RunLineMode(request, glyphs);
  const bool written = WriteAll(stdout, result.output);
  WriteAll(stderr, result.diagnostics);
  return written ? result.status : lines::kTrouble;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = shell::ParseCommandLine(arguments);
  if (const auto* error = std::get_if<shell::UsageError>(&parsed)) {
    return UsageFailure(*error);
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

  if (command.line_command != shell::CommandLine::LineCommand::kNone) {
    return RunLines(command, directory);
  }

  const auto contrast = shell::ChooseContrast(command, std::getenv("VERDURE_CONTRAST"));
  if (const auto* error = std::get_if<shell::UsageError>(&contrast)) {
    return UsageFailure(*error);
  }
  const std::optional<double> minimum_contrast = std::get<std::optional<double>>(contrast);
  const BackEnd back_end =
      shell::ChooseBackEnd(shell::CluesOfThisProcess(command.back_end, WindowBuiltIn()));
  DisplayMaker make_display = [minimum_contrast] {
    return std::make_unique<terminal::TerminalDisplay>(terminal::TerminalDevice{},
                                                       minimum_contrast);
  };
  if (back_end == BackEnd::kWindow) {
    auto prepared = PrepareWindow(command.font, minimum_contrast);
    if (const auto* problem = std::get_if<std::string>(&prepared)) {
      Say(*problem);
      return 1;
    }
    make_display = std::get<DisplayMaker>(std::move(prepared));
  }
  // Checked before the screen is touched: the files are opened by its path and their names.
  if (const auto problem = shell::UseDataDirectory(directory)) {
    Say(*problem);
    return 1;
  }
  return RunOn(make_display, directory);
}
