/*
 * Decides how many rows of the screen model fit the terminal and where they go, and which keys
 * count as quitting when none fit.
 */
#include "console/terminal_screen_rows.hpp"

#include <algorithm>

namespace verdure::console::terminal {

int ShownRows(const ScreenModel& model, int lines, int columns) {
  if (columns < kColumns || lines < kScrollingRows) return 0;
  if (lines >= kRows) return kRows;
  const auto last_row = model.cells.begin() + kScrollingRows * kColumns;
  const bool last_row_blank = std::all_of(
      last_row, model.cells.end(), [](const Cell& cell) { return ShowsBlank(cell.character); });
  return last_row_blank ? kScrollingRows : 0;
}

CellArea ShownArea(int rows, int lines, int columns) {
  // Integer division puts an odd spare line below: 25 rows in 30 lines start at 2, leaving 3 under
  // them.
  return {.top = (lines - rows) / 2,
          .left = (columns - kColumns) / 2,
          .rows = rows,
          .columns = kColumns};
}

bool EndsProgramWhileTooSmall(Key key) {
  constexpr std::uint8_t kCtrlC = 3;
  return key == Key::Char(kCtrlC) || key == Key::Char('q') || key == Key::Char('Q') ||
         key == Key::Char(code::kEscape);
}

}  // namespace verdure::console::terminal
