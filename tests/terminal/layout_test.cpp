// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screen and the picture stand, how many rows a terminal shows, and the message of a
// terminal too small.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "terminal/layout.hpp"
#include "terminal/screen_rows.hpp"

namespace verdure::terminal {
namespace {

// The rows kept, 1-based, in the order they are shown.
std::vector<int> KeptRows(const RowPlan& plan) {
  std::vector<int> kept(static_cast<std::size_t>(plan.rows));
  for (int row = 0; row < console::kRows; ++row) {
    const int line = plan.shown_as[static_cast<std::size_t>(row)];
    if (line != RowPlan::kDropped) kept[static_cast<std::size_t>(line)] = row + 1;
  }
  return kept;
}

std::vector<int> RowsFrom(int first, int last, std::vector<int> but = {}) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) {
    if (std::find(but.begin(), but.end(), row) == but.end()) rows.push_back(row);
  }
  return rows;
}

TEST(TerminalLayout, DropsRowsThatHoldNothingFromTheBottomUpUntilTheScreenFits) {
  console::ScreenModel blank;
  console::ScreenModel coloured_blanks;  // row 25 blank, but not in the colours of the clear
  for (int column = 0; column < console::kColumns; ++column) {
    coloured_blanks.At(24, column) = {column % 2 == 0 ? std::uint8_t{0} : std::uint8_t{0xFF}, 0x4E};
  }
  // Text on every row but 3 and 20; rows 5 and 9 the empty sides of a frame.
  console::ScreenModel framed;
  for (int row = 0; row < console::kRows; ++row) {
    if (row == 2 || row == 19) continue;
    if (row == 4 || row == 8) {
      framed.At(row, 2).character = 0xBA;
      framed.At(row, 77).character = 0xB3;
      continue;
    }
    framed.At(row, 40).character = 'x';
  }
  // Blanks in two backgrounds (a coloured block) and sides with text between hold something.
  console::ScreenModel full = framed;
  full.At(2, 30).attribute = 0x40;
  full.At(19, 40).character = 0xBA;
  full.At(19, 2).character = 0xBA;
  full.At(19, 77).character = 0xBA;
  console::ScreenModel text_on_row_25;
  text_on_row_25.At(24, 79).character = '.';
  struct Case {
    const char* name;
    int lines, columns;
    const console::ScreenModel* model;
    std::vector<int> kept;  // empty: too small
    int needed;
  };
  const Case cases[] = {
      {"25 lines show all", 25, 80, &text_on_row_25, RowsFrom(1, 25), 1},
      {"a larger terminal shows all", 30, 100, &framed, RowsFrom(1, 25), 21},
      {"24 lines: blank row 25 goes", 24, 80, &blank, RowsFrom(1, 24), 1},
      {"in any colour", 24, 200, &coloured_blanks, RowsFrom(1, 24), 1},
      {"text on row 25: row 24 goes", 24, 80, &text_on_row_25, RowsFrom(1, 25, {24}), 1},
      {"blank rows first", 23, 80, &framed, RowsFrom(1, 25, {3, 20}), 21},
      {"then frame rows", 22, 80, &framed, RowsFrom(1, 25, {3, 9, 20}), 21},
      {"as far as they go", 21, 80, &framed, RowsFrom(1, 25, {3, 5, 9, 20}), 21},
      {"too small for them", 20, 80, &framed, {}, 21},
      {"nothing more to drop", 22, 80, &full, {}, 23},
      {"one line", 1, 80, &blank, {1}, 1},
      {"narrow", 24, 79, &blank, {}, 1},
      {"narrow and tall", 60, 79, &blank, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ": " << c.columns << "x" << c.lines);
    const RowPlan plan = PlanRows(*c.model, c.lines, c.columns);
    EXPECT_EQ(KeptRows(plan), c.kept);
    EXPECT_EQ(plan.needed, c.needed);
  }
}

TEST(TerminalLayout, CentresTheScreenOnALargerTerminal) {
  EXPECT_EQ(ShownArea(25, 25, 80), (CellArea{0, 0, 25, 80}));
  EXPECT_EQ(ShownArea(25, 30, 100), (CellArea{2, 10, 25, 80}));
  EXPECT_EQ(ShownArea(25, 26, 81), (CellArea{0, 0, 25, 80}));
  EXPECT_EQ(ShownArea(24, 24, 120), (CellArea{0, 20, 24, 80}));
}

TEST(TerminalLayout, GivesThePictureTheShapeOfA4By3Screen) {
  struct Case {
    int lines, columns, cell_width, cell_height;
    CellArea expected;
  };
  const Case cases[] = {
      // Cells twice as high as wide: 4:3 is 8 columns for 3 rows.
      {25, 80, 10, 20, {0, 7, 25, 66}},
      {24, 200, 10, 20, {0, 68, 24, 64}},  // wide: the height limits
      {60, 80, 10, 20, {15, 0, 30, 80}},   // tall: the width limits
      {25, 80, 8, 8, {0, 23, 25, 33}},     // square cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.lines);
    EXPECT_EQ(PictureArea(c.lines, c.columns, c.cell_width, c.cell_height), c.expected);
  }
}

TEST(TerminalLayout, SaysInItalianWhatSizeATooSmallTerminalNeedsAndHowToLeave) {
  const std::vector<std::string> wide = TooSmallMessage(20, 200, 22);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0],
            "Finestra troppo piccola: servono almeno 80 colonne e 22 righe (ora 200x20). Per "
            "uscire premi q, Esc o Ctrl-C.");
  // On a narrow terminal the message is broken between words, no line wider than it.
  const std::vector<std::string> narrow = TooSmallMessage(20, 30, 24);
  ASSERT_GT(narrow.size(), 1u);
  std::string joined;
  for (const std::string& line : narrow) {
    EXPECT_LE(line.size(), 30u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined,
            "Finestra troppo piccola: servono almeno 80 colonne e 24 righe (ora 30x20). Per "
            "uscire premi q, Esc o Ctrl-C.");
  // A word longer than the terminal is cut, never lost.
  EXPECT_EQ(WrapWords("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
}

}  // namespace
}  // namespace verdure::terminal
