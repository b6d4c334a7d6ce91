// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screen and the picture stand, how many rows a terminal shows, and the message of a
// terminal too small.
#include <gtest/gtest.h>

#include "terminal/output/layout.hpp"
#include "terminal/output/screen_rows.hpp"

namespace verdure::terminal {
namespace {

TEST(TerminalLayout, ShowsTwentyFourRowsWhileRowTwentyFiveIsBlank) {
  console::ScreenModel blank;
  console::ScreenModel coloured_blanks;  // row 25 blank, but not in the colours of the clear
  for (int column = 0; column < console::kColumns; ++column) {
    coloured_blanks.At(24, column) = {column % 2 == 0 ? std::uint8_t{0} : std::uint8_t{0xFF}, 0x4E};
  }
  console::ScreenModel text_on_row_25;
  text_on_row_25.At(24, 79).character = '.';
  struct Case {
    int lines, columns;
    const console::ScreenModel* model;
    int rows;
  };
  const Case cases[] = {
      {25, 80, &text_on_row_25, 25}, {30, 100, &text_on_row_25, 25},
      {24, 80, &blank, 24},          {24, 200, &coloured_blanks, 24},
      {24, 80, &text_on_row_25, 0},  {23, 80, &blank, 0},
      {24, 79, &blank, 0},           {60, 79, &blank, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.lines);
    EXPECT_EQ(ShownRows(*c.model, c.lines, c.columns), c.rows);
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
  const std::vector<std::string> wide = TooSmallMessage(20, 200);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0],
            "Finestra troppo piccola: servono almeno 80 colonne e 24 righe (ora 200x20). Per "
            "uscire premi q, Esc o Ctrl-C.");
  // A terminal of 24 lines is too small only while row 25 holds text: it needs 25.
  EXPECT_EQ(TooSmallMessage(24, 80)[0].substr(0, 61),
            "Finestra troppo piccola: servono almeno 80 colonne e 25 righe");
  // On a narrow terminal the message is broken between words, no line wider than it.
  const std::vector<std::string> narrow = TooSmallMessage(20, 30);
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
