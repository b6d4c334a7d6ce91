// SPDX-License-Identifier: GPL-3.0-or-later
// Which back end shows the program: the one the command line asks for (--terminal,
// --window); where none is asked for, the terminal the program was started in, else a
// window where there is a graphical display, else the terminal, which then says why it
// cannot start.
#pragma once

#include <optional>
#include <string>

#include "shell/command_line.hpp"

namespace verdure::shell {

// What the choice is made from.
struct BackEndClues {
  CommandLine::BackEnd asked = CommandLine::BackEnd::kAutomatic;
  bool on_terminal = false;      // standard input and output are both a terminal
  bool window_built_in = false;  // this program was built with the window
  std::optional<std::string> display = std::nullopt;          // DISPLAY, when set
  std::optional<std::string> wayland_display = std::nullopt;  // WAYLAND_DISPLAY, when set
};

// kTerminal or kWindow, never kAutomatic. An empty variable names no display. A window
// asked for is chosen even where none is built in: opening it then says so.
CommandLine::BackEnd ChooseBackEnd(const BackEndClues& clues);

// The clues of this process: `asked` from the command line, its standard input and output,
// and its environment.
BackEndClues CluesOfThisProcess(CommandLine::BackEnd asked, bool window_built_in);

}  // namespace verdure::shell
