// SPDX-License-Identifier: GPL-3.0-or-later
// The FramedPanel: the double-line box from column 3 to column 78 that most screens are
// drawn in, and the positioned print that screens are written with.
//
// Everything is printed at an explicit position and without line ends, so a border or
// frame row on row 24 never scrolls the screen.
#pragma once

#include <string_view>

#include "console/console.hpp"

namespace verdure::console {

inline constexpr int kPanelLeft = 3;
inline constexpr int kPanelRight = 78;

// Prints `text` at 1-based `row` and `column`, without a line end.
void PrintAt(Console& console, int row, int column, std::string_view text);

// Top border on `top_row`, bottom border on `bottom_row` and empty frame rows between,
// in the current colours.
void DrawFramedPanel(Console& console, int top_row, int bottom_row);

// A divider across the panel on `row`: "╠", a run of "═", "╣".
void DrawDividerRow(Console& console, int row);

}  // namespace verdure::console
