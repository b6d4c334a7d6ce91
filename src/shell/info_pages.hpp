// SPDX-License-Identifier: GPL-3.0-or-later
// The two options of the main menu that are pages of text only.
#pragma once

#include "console/console.hpp"

namespace verdure::shell {

// Option 1: two pages on the value of vegetables and on what each option does. Each page
// is left with any key; returns after the second.
void InstructionsPages(console::Console& console);

// Option 7: two pages on how decoctions, infusions, syrups and juices are made. "M" or
// "m" on the first page returns at once; any other key shows the second page, and any
// key there returns.
void MethodsPages(console::Console& console);

}  // namespace verdure::shell
