// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up: the title picture on a colour display, then the DisclaimerScreen.
#pragma once

#include "console/console.hpp"

namespace verdure::shell {

// Shows the title picture until a key (colour displays only), then the DisclaimerScreen
// until a key, and returns in text mode. A picture that cannot be loaded ends the program
// through the fatal error report.
void RunStartUp(console::Console& console);

}  // namespace verdure::shell
