// SPDX-License-Identifier: GPL-3.0-or-later
// The DisclaimerScreen of the start-up: under the banner "ATTENZIONE" it says that the
// program gives no medical advice.
#pragma once

#include "console/console.hpp"

namespace verdure::shell {

// Draws the DisclaimerScreen in text mode, waits for one key and takes it, then returns.
// Leaves the colours at 14 (yellow) on 1 (blue).
void ShowDisclaimerScreen(console::Console& console);

}  // namespace verdure::shell
