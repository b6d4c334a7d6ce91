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
#include "shell/command_line.hpp"
#include "shell/data_directory.hpp"
#include "shell/program.hpp"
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

// A command line the program cannot follow: what is wrong and the usage, exit status 2.
int UsageFailure(const shell::UsageError& error) {
  std::fprintf(stderr, "verdure: %s\n%.*s", error.message.c_str(),
               static_cast<int>(shell::kUsage.size()), shell::kUsage.data());
  return 2;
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

  const auto contrast = shell::ChooseContrast(command, std::getenv("VERDURE_CONTRAST"));
  if (const auto* error = std::get_if<shell::UsageError>(&contrast)) {
    return UsageFailure(*error);
  }
  const std::optional<double> minimum_contrast = std::get<std::optional<double>>(contrast);
  const BackEnd back_end =
      command.back_end == BackEnd::kAutomatic ? ChooseBackEnd() : command.back_end;
  DisplayMaker make_display = [minimum_contrast] {
    return std::make_unique<terminal::TerminalDisplay>(terminal::TerminalDevice{},
                                                       minimum_contrast);
  };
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
    make_display = [font = std::get<window::Font>(std::move(font)), minimum_contrast] {
      return std::make_unique<window::WindowDisplay>(font, minimum_contrast);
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
