// SPDX-License-Identifier: GPL-3.0-or-later
// The 320x200 four-colour picture drawn in terminal cells, as Unicode block symbols.
//
// Each cell shows one symbol in two colours: a blank, a lower or left block of one to seven
// eighths of the cell, one quadrant or two opposite ones. The pixels under a cell are sampled
// on an 8x8 grid, and the cell takes the symbol and the two of the picture's four colours that
// match the most samples, so that it only ever shows colours of the pixels under it. Cells are
// made, row by row, to need few colour changes after the one before: a blank keeps the
// foreground before it, which it does not show, and a symbol gives way to its complement in
// the swapped colours (▄ to ▀, ▘ to ▟) where that fits the colours in force. Without Unicode
// every cell is a blank in the colour most of its pixels have.
#pragma once

#include <vector>

#include "console/screen_model.hpp"

namespace verdure::terminal {

// One terminal cell of the picture: the symbol and its PC colours 0-15.
struct SymbolCell {
  char32_t symbol = U' ';
  int foreground = 0;
  int background = 0;
};

// The picture of `model` in `rows` x `columns` cells, row by row.
std::vector<SymbolCell> PictureSymbols(const console::ScreenModel& model, int rows, int columns,
                                       bool unicode);

}  // namespace verdure::terminal
