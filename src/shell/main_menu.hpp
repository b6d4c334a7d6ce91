// SPDX-License-Identifier: GPL-3.0-or-later
// The MainMenu, the hub every option returns to, and the ExitConfirmation.
#pragma once

#include <string_view>

#include "console/console.hpp"

namespace verdure::shell {

// Draws the menu, takes a choice and runs the chosen option, again and again, until the
// user confirms the exit; then returns.
void ShowMainMenu(console::Console& console);

// The choice number of an entry: its decimal value, 0 for anything that is not a digit.
int ChoiceNumber(std::string_view choice_text);

}  // namespace verdure::shell
