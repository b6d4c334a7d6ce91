// SPDX-License-Identifier: GPL-3.0-or-later
// The fewest bytes a terminal can be sent for one move of a list's highlight bar: for each of
// the two bars (the old one back in the page's colours, the new one highlighted) one cursor
// address, one colour change (foreground and background) and every cell of the bar as its
// glyph, in the strings the terminal's terminfo entry gives.
#pragma once

#include <cstddef>
#include <string>

#include "harness/virtual_terminal.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::bench {

struct BarMoveFloor {
  std::size_t bytes = 0;
  std::string breakdown;  // how the bytes add up, for the table's notes
};

// The floor of moving the bar from item index `from` to `to` of `layout` on a 256-colour
// terminal of type `term`, the glyphs read from the screen that `terminal` shows.
BarMoveFloor FloorOfBarMove(const std::string& term, const selector::ListLayout& layout, int from,
                            int to, const pty::VirtualTerminal& terminal);

}  // namespace verdure::bench
