// SPDX-License-Identifier: GPL-3.0-or-later
// Which rows of the 80x25 screen a terminal shows, and the way out of one too small.
//
// A terminal of 80 columns and fewer than 25 lines (tmux's status line takes one of 24) still
// shows every screen whose rows hold enough nothing: rows of blanks in one background first,
// then rows of a frame with nothing between its sides, from the bottom up, until the rest fits.
// The rows kept stand one under the other in their order. Which rows go depends only on what
// the screen shows there, so a screen that only changes colours on its rows (a bar move) keeps
// its rows where they were. Row 25 holds only blanks on every screen, so a terminal of 24
// lines shows rows 1-24, as before. A screen that cannot fit shows a message instead, and the
// keys typed there act on nothing the user can see, except those by which one leaves a
// terminal program: Ctrl-C, "q" and ESC end this one.
#pragma once

#include <array>
#include <cstdint>

#include "console/key.hpp"
#include "console/screen_model.hpp"
#include "terminal/layout.hpp"

namespace verdure::terminal {

// The fewest lines in which every screen of the program fits, with the bundled data: what a
// terminal too small is told it needs, unless the screen it shows needs more.
inline constexpr int kLinesForEveryScreen = 20;

struct RowPlan {
  static constexpr int kDropped = -1;
  // For each row of the screen (0-based), the row among those shown it stands on (0-based),
  // or kDropped.
  std::array<int, console::kRows> shown_as{};
  int rows = 0;                 // the rows shown; 0 where the terminal is too small
  int needed = console::kRows;  // the fewest lines the screen can be shown in
  friend bool operator==(const RowPlan&, const RowPlan&) = default;
};

// The rows of `model` that a terminal of `lines` x `columns` shows.
RowPlan PlanRows(const console::ScreenModel& model, int lines, int columns);

// Where `rows` shown rows of the screen stand on a terminal that shows them: centred.
CellArea ShownArea(int rows, int lines, int columns);

// Whether `key`, typed while the terminal is too small, ends the program.
bool EndsProgramWhileTooSmall(console::Key key);

}  // namespace verdure::terminal
