// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/screen_rows.hpp"

#include <algorithm>
#include <vector>

#include "console/attribute.hpp"

namespace verdure::terminal {
namespace {

constexpr std::uint8_t kSingleSide = 0xB3;  // │
constexpr std::uint8_t kDoubleSide = 0xBA;  // ║

bool OneBackground(const console::ScreenModel& model, int row) {
  const int background = console::BackgroundOf(model.At(row, 0).attribute);
  for (int column = 1; column < console::kColumns; ++column) {
    if (console::BackgroundOf(model.At(row, column).attribute) != background) return false;
  }
  return true;
}

// Blanks alone, in one background: nothing is lost without the row.
bool HoldsNothing(const console::ScreenModel& model, int row) {
  for (int column = 0; column < console::kColumns; ++column) {
    if (!console::IsBlank(model.At(row, column).character)) return false;
  }
  return OneBackground(model, row);
}

// The two sides of a frame and blanks between them, in one background.
bool IsEmptyFrameRow(const console::ScreenModel& model, int row) {
  int sides = 0;
  for (int column = 0; column < console::kColumns; ++column) {
    const std::uint8_t character = model.At(row, column).character;
    if (console::IsBlank(character)) continue;
    if (character != kSingleSide && character != kDoubleSide) return false;
    ++sides;
  }
  return sides == 2 && OneBackground(model, row);
}

}  // namespace

RowPlan PlanRows(const console::ScreenModel& model, int lines, int columns) {
  // The rows that may go, in the order they go: blank rows from the bottom up, then empty rows
  // of frames from the bottom up.
  std::vector<int> droppable;
  for (int row = console::kRows - 1; row >= 0; --row) {
    if (HoldsNothing(model, row)) droppable.push_back(row);
  }
  for (int row = console::kRows - 1; row >= 0; --row) {
    if (!HoldsNothing(model, row) && IsEmptyFrameRow(model, row)) droppable.push_back(row);
  }
  // A screen of nothing at all is still shown, by its first row.
  if (droppable.size() == console::kRows) droppable.pop_back();
  RowPlan plan;
  plan.needed = console::kRows - static_cast<int>(droppable.size());
  plan.shown_as.fill(RowPlan::kDropped);
  if (columns < console::kColumns || lines < plan.needed) return plan;
  const auto to_drop = static_cast<std::size_t>(std::max(console::kRows - lines, 0));
  std::array<bool, console::kRows> dropped{};
  for (std::size_t i = 0; i < to_drop; ++i) dropped[static_cast<std::size_t>(droppable[i])] = true;
  for (int row = 0; row < console::kRows; ++row) {
    if (!dropped[static_cast<std::size_t>(row)])
      plan.shown_as[static_cast<std::size_t>(row)] = plan.rows++;
  }
  return plan;
}

CellArea ShownArea(int rows, int lines, int columns) {
  // Expects a nonzero result of ShownRows for this size, or an offset could be negative. An odd
  // remainder goes below and to the right: 25 rows on 30 lines give top 2 and leave 3 under them.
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
