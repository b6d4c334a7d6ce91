// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/framed_panel.hpp"

#include <string>

#include "console/text.hpp"

namespace verdure::console {
namespace {

constexpr int kInnerWidth = kPanelRight - kPanelLeft - 1;  // 74 cells

void DrawBorder(Console& console, int row, std::string_view left, std::string_view right) {
  // Built on the first call and kept, since the 74-cell run is the same for each border and
  // divider.
  static const std::string kLine = [] {
    std::string line;
    for (int i = 0; i < kInnerWidth; ++i) line += "═"_cp437;
    return line;
  }();
  PrintAt(console, row, kPanelLeft, left);
  PrintAt(console, row, kPanelRight, right);
  PrintAt(console, row, kPanelLeft + 1, kLine);
}

}  // namespace

void PrintAt(Console& console, int row, int column, std::string_view text) {
  console.Position(row, column);
  console.Print(text);
}

void DrawFramedPanel(Console& console, int top_row, int bottom_row) {
  // One string of 1 + 74 + 1 = 76 cells, so a middle row takes a single print that also blanks the
  // inside of the panel.
  static const std::string kFrameRow = [] {
    std::string row("║"_cp437);
    row.append(kInnerWidth, ' ');
    row += "║"_cp437;
    return row;
  }();
  DrawBorder(console, top_row, "╔"_cp437, "╗"_cp437);
  // Leaves out both border rows: top 1 and bottom 24 give rows 2 to 23, and adjacent borders give
  // none.
  for (int row = top_row + 1; row < bottom_row; ++row) PrintAt(console, row, kPanelLeft, kFrameRow);
  DrawBorder(console, bottom_row, "╚"_cp437, "╝"_cp437);
}

void DrawDividerRow(Console& console, int row) {
  DrawBorder(console, row, "╠"_cp437, "╣"_cp437);
}

}  // namespace verdure::console
