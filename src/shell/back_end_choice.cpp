// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/back_end_choice.hpp"

#include <unistd.h>

#include <cstdlib>

namespace verdure::shell {
namespace {

using BackEnd = CommandLine::BackEnd;

bool Names(const std::optional<std::string>& variable) {
  return variable.has_value() && !variable->empty();
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  // Tested first, since a std::string cannot be built from a null pointer.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

BackEnd ChooseBackEnd(const BackEndClues& clues) {
  if (clues.asked != BackEnd::kAutomatic) return clues.asked;
  // A terminal wins even where DISPLAY is set. The display variables count only for an automatic
  // choice away from a terminal and with the window built in: DISPLAY=":0" then gives kWindow.
  if (clues.on_terminal || !clues.window_built_in) return BackEnd::kTerminal;
  if (Names(clues.display) || Names(clues.wayland_display)) return BackEnd::kWindow;
  return BackEnd::kTerminal;
}

BackEndClues CluesOfThisProcess(BackEnd asked, bool window_built_in) {
  // Both streams must be terminals: with the output piped, on_terminal is false.
  return {
      .asked = asked,
      .on_terminal = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1,
      .window_built_in = window_built_in,
      .display = Variable("DISPLAY"),
      .wayland_display = Variable("WAYLAND_DISPLAY"),
  };
}

}  // namespace verdure::shell
