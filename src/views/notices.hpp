// SPDX-License-Identifier: GPL-3.0-or-later
// The Notices that Catalogue views show when they start. Each draws itself, waits for
// one key and returns, leaving its last colours in force for the caller to draw in.
#pragma once

#include "console/console.hpp"

namespace verdure::views {

// Shown by the vegetables view; leaves 14 (yellow) on 1 (blue).
void VegetablesNotice(console::Console& console);

// Shown by the special preparations view; leaves 15 (bright white) on 4 (red).
void PreparationsNotice(console::Console& console);

// Shown by the contained elements view; leaves 15 (bright white) on 4 (red), the colours
// that view draws everything in.
void ElementsNotice(console::Console& console);

}  // namespace verdure::views
