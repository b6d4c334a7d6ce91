// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/screen_rows.hpp"

#include <algorithm>

namespace verdure::terminal {

// Works out from its arguments alone how much of the screen fits, where it stands, and which keys
// quit when ShownRows gives 0.
int ShownRows(const console::ScreenModel& model, int lines, int columns) {
  if (columns < console::kColumns || lines < console::kScrollingRows) return 0;
  if (lines >= console::kRows) return console::kRows;
  // Cells lie row by row, so row 25 starts at 24 * 80 = 1920.
  const auto last_row = model.cells.begin() + console::kScrollingRows * console::kColumns;
  const bool last_row_blank =
      std::all_of(last_row, model.cells.end(),
                  [](const console::Cell& cell) { return console::IsBlank(cell.character); });
  return last_row_blank ? console::kScrollingRows : 0;
}

CellArea ShownArea(int rows, int lines, int columns) {
  // An odd spare line goes below: 25 rows on 30 lines start at 2 and leave 3. The rows must fit,
  // or top turns negative.
  return {.top = (lines - rows) / 2,
          .left = (columns - console::kColumns) / 2,
          .rows = rows,
          .columns = console::kColumns};
}

bool EndsProgramWhileTooSmall(console::Key key) {
  constexpr std::uint8_t kCtrlC = 3;
  return key == console::Key::Char(kCtrlC) || key == console::Key::Char('q') ||
         key == console::Key::Char('Q') || key == console::Key::Char(console::code::kEscape);
}

}  // namespace verdure::terminal
