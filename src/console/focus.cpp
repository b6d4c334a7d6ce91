// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/focus.hpp"

#include <algorithm>

namespace verdure::console {

Focus FocusOnCells(const ScreenModel& model, FocusKind kind, int row, int column, int width) {
  // A run that would leave the screen is cut off: column 75 with width 10 gives 81, so column 80
  // is the last cell read.
  const int end = std::min(column + width, kColumns + 1);  // past the last cell, 1-based
  int first = column;
  while (first < end && IsBlank(model.At(row - 1, first - 1).character)) ++first;
  // When all cells are blank, `first` has reached `end`, so `last` starts below it and both later
  // loops are skipped.
  int last = end - 1;
  while (last >= first && IsBlank(model.At(row - 1, last - 1).character)) --last;
  Focus focus{.kind = kind, .row = row, .column = first < end ? first : column, .label = {}};
  for (int cell = first; cell <= last; ++cell) {
    const std::uint8_t character = model.At(row - 1, cell - 1).character;
    focus.label.push_back(IsBlank(character) ? ' ' : static_cast<char>(character));
  }
  return focus;
}

Focus WithMoreLabel(Focus first, const Focus& more) {
  // An empty label on either side adds no separator.
  if (!first.label.empty() && !more.label.empty()) first.label += ' ';
  first.label += more.label;
  return first;
}

}  // namespace verdure::console
