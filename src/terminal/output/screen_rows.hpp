// SPDX-License-Identifier: GPL-3.0-or-later
// How many rows of the 80x25 screen a terminal shows, and the way out of one too small.
//
// Row 25 is an ordinary row that only clearing touches: no screen writes a character there. So
// a terminal of 24 lines and at least 80 columns, the size most terminals open at, shows rows
// 1-24 of the screen as long as row 25 holds only blanks, of whatever colour; the moment row 25
// holds anything else that terminal is too small, like any smaller one. A too-small terminal
// shows a message instead of the screen, and the keys typed there act on nothing the user can
// see, except those by which one leaves a terminal program: Ctrl-C, "q" and ESC end this one.
#pragma once

#include <cstdint>

#include "console/key.hpp"
#include "console/screen_model.hpp"
#include "terminal/output/layout.hpp"

namespace verdure::terminal {

// The rows of `model`, from row 1, that a terminal of `lines` x `columns` shows: 25, 24, or 0
// where it is too small.
int ShownRows(const console::ScreenModel& model, int lines, int columns);

// Where the first `rows` rows of the screen stand on a terminal that shows them: centred.
CellArea ShownArea(int rows, int lines, int columns);

// Whether `key`, typed while the terminal is too small, ends the program.
bool EndsProgramWhileTooSmall(console::Key key);

}  // namespace verdure::terminal
