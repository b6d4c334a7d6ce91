// SPDX-License-Identifier: GPL-3.0-or-later
// verdure: an interactive reference on the health properties of common vegetables.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "console/display.hpp"
#include "console/program_end.hpp"
#include "lines/line_mode.hpp"
#include "shell/command_line.hpp"
#include "shell/data_directory.hpp"
#include "shell/program.hpp"
#include "terminal/charset.hpp"
#include "terminal/display.hpp"

#ifdef VERDURE_HAS_WINDOW
#include "window/psf_font.hpp"
#include "window/sdl_library.hpp"
#include "window/window_display.hpp"
#endif

namespace {

using namespace verdure;
using BackEnd = shell::CommandLine::BackEnd;

#ifdef VERDURE_HAS_WINDOW
constexpr bool kHasWindow = true;
#else
constexpr bool kHasWindow = false;
#endif

// The line left on standard error after a fatal error report, once the terminal is back:
// "verdure: File not found: zolbena.scr (in /home/anna)".
void PrintTrace(const console::FatalErrorNote& note, const shell::DataDirectory& directory) {
  const std::string message(console::MessageOf(note.error));
  if (note.file_name.empty()) {
    std::fprintf(stderr, "verdure: %s\n", message.c_str());
  } else {
    std::fprintf(stderr, "verdure: %s: %s (in %s)\n", message.c_str(), note.file_name.c_str(),
                 directory.path.c_str());
  }
}

// The back end where none was asked for: the terminal the program was started in, else a
// window where there is a graphical display, else the terminal, which then says why it
// cannot start.
BackEnd ChooseBackEnd() {
  if (!kHasWindow || (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1)) {
    return BackEnd::kTerminal;
  }
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return BackEnd::kWindow;
  }
  return BackEnd::kTerminal;
}

using DisplayMaker = std::function<std::unique_ptr<console::Display>()>;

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
  } catch (const terminal::TerminalUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
#ifdef VERDURE_HAS_WINDOW
  } catch (const window::WindowUnavailable& error) {
    std::fprintf(stderr, "verdure: %s\n", error.what());
    return 1;
#endif
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verdure: errore interno: %s\n", error.what());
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
  if (const auto problem = shell::EnterDataDirectory(directory)) {
    std::fprintf(stderr, "verdure: %s\n", problem->c_str());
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

  if (command.line_command != shell::CommandLine::LineCommand::kNone) {
    return RunLines(command, directory);
  }

  const BackEnd back_end =
      command.back_end == BackEnd::kAutomatic ? ChooseBackEnd() : command.back_end;
  DisplayMaker make_display = [] { return std::make_unique<terminal::TerminalDisplay>(); };
  if (back_end == BackEnd::kWindow) {
#ifdef VERDURE_HAS_WINDOW
    // Read before the data directory is entered, so that a relative name means what it says,
    // and before any window opens, so that a bad font is said on the terminal.
    const std::string path = command.font.value_or(VERDURE_DEFAULT_FONT);
    window::FontResult font = window::LoadFont(path);
    if (const auto* error = std::get_if<window::FontError>(&font)) {
      std::fprintf(stderr,
                   "verdure: il carattere %s %s (quello predefinito, %s, viene dal pacchetto "
                   "console-data).\n",
                   path.c_str(), std::string(window::MessageOf(*error)).c_str(),
                   VERDURE_DEFAULT_FONT);
      return 1;
    }
    make_display = [font = std::get<window::Font>(std::move(font))] {
      return std::make_unique<window::WindowDisplay>(font);
    };
#else
    std::fputs("verdure: questo verdure è stato compilato senza la finestra (--window).\n", stderr);
    return 1;
#endif
  }
  // Entered before the screen is touched: the files are opened by their names there.
  if (const auto problem = shell::EnterDataDirectory(directory)) {
    std::fprintf(stderr, "verdure: %s\n", problem->c_str());
    return 1;
  }
  return RunOn(make_display, directory);
}
