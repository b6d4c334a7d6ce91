// SPDX-License-Identifier: GPL-3.0-or-later
// The program from start to end, on any display.
#pragma once

#include "console/console.hpp"

namespace verdure::shell {

// Runs the start-up and then the main menu until the user leaves or a fatal error ends
// the program; returns the exit status.
int RunProgram(console::Console& console);

}  // namespace verdure::shell
