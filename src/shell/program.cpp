// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program.hpp"

#include "console/program_end.hpp"
#include "shell/main_menu.hpp"
#include "shell/startup.hpp"

namespace verdure::shell {

int RunProgram(console::Console& console) {
  try {
    RunStartUp(console);
    ShowMainMenu(console);
  } catch (const console::ProgramEnd& end) {
    // A ProgramEnd thrown at any depth of the start-up or the menu lands here, and its status
    // replaces the 0.
    return end.status;
  }
  return 0;
}

}  // namespace verdure::shell
