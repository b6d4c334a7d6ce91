// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 80x25 screen and the picture stand on a terminal of any size.
//
// The screen is centred on a larger terminal, where screen_rows.hpp puts it; a smaller
// one shows instead a message saying the size it needs. The picture takes the shape of a 4:3
// screen, as large as fits.
#pragma once

#include <string>
#include <vector>

namespace verdure::terminal {

// A rectangle of terminal cells, 0-based.
struct CellArea {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;
  friend bool operator==(const CellArea&, const CellArea&) = default;
};

// The message shown in place of the screen on a terminal that is too small, with the size it
// needs (80 columns and `rows_needed` lines) and the keys that end the program, broken into
// lines no wider than the terminal.
std::vector<std::string> TooSmallMessage(int lines, int columns, int rows_needed);

// Splits `text` at blanks into lines of at most `width` characters; a word longer than that
// is cut.
std::vector<std::string> WrapWords(const std::string& text, int width);

// The largest 4:3 area of `lines` x `columns` cells, centred, for cells of `cell_width` x
// `cell_height` pixels.
CellArea PictureArea(int lines, int columns, int cell_width, int cell_height);

}  // namespace verdure::terminal
