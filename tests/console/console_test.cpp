// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model: printing, control codes, line ends and scrolling, formatted print,
// colours and attribute painting, the key queue and the fatal error report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/program_end.hpp"
#include "console/text.hpp"
#include "support/screen_test.hpp"

namespace verdure::console {
namespace {

using testing::AttributeIsAt;
using testing::TextIsAt;

// Drives a console through its printing, colour, painting and key calls, then compares the cells,
// attributes and print position they leave in the screen model. The fixture base supplies the
// console, a scripted display and the screen. Calls that should end the program go through Run,
// which hands back the end status, with a key typed beforehand so that the fatal report's wait can
// finish. Position counts rows and columns from 1, while PaintAttributes and ScreenModel::At count
// from 0, so many checks shift by one. The last test builds bare models and needs no console.
class ConsoleTest : public testing::ScreenTest {
 protected:
  // Writes the row number's last digit in every cell of rows 1-25, to see what moves.
  void FillRows() {
    for (int row = 1; row <= kRows; ++row) {
      console.Position(row, 1);
      // Rows ten apart share a digit, but neighbours differ, so a scroll by one row shows: row 1
      // then holds row 2's digit.
      const std::string line(kColumns, static_cast<char>('0' + row % 10));
      // Row 25's last cell would wrap; write it one short and the last cell by hand.
      console.Print(row == kRows ? line.substr(1) : line.substr(0, kColumns - 1));
    }
  }
};

TEST_F(ConsoleTest, ClearScreenBlanksAllRowsInTheCurrentColoursAndHomesThePosition) {
  console.Position(10, 10);
  console.Print("text");
  console.SetColours(kYellow, kBlue);
  console.ClearScreen();
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_TRUE(TextIsAt(screen(), row, 1, std::string(kColumns, ' ')));
    EXPECT_TRUE(AttributeIsAt(screen(), row, 1, kColumns, 0x1E));
  }
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, ColoursGiveTheirAttributes) {
  struct Case {
    int foreground;
    std::optional<int> background;
    // The low four bits are the foreground and the next three the background; foregrounds from 16
    // up add the top bit, which blinks. So 31 on red is 15 + 4 * 16 + 0x80 = 0xCF.
    Attribute expected;
  };
  // The order matters: the second case gives no background and gets 0x14 because the first case
  // left blue in force.
  const Case cases[] = {
      {kYellow, kBlue, 0x1E},
      {kRed, std::nullopt, 0x14},  // the foreground alone keeps the blue background
      {31, kRed, 0xCF},            // blinking bright white on red
      {28, kBlue, 0x9C},           // blinking light red on blue
      {kBlack, kWhite, 0x70},
  };
  for (const Case& c : cases) {
    console.SetColours(c.foreground, c.background);
    console.Position(1, 1);
    console.Print("x");
    EXPECT_EQ(Attr(1, 1), c.expected) << "foreground " << c.foreground;
  }
}

TEST_F(ConsoleTest, SettingColoursDoesNotRecolourTheScreen) {
  console.Print("abc");
  // The attribute goes into a cell as its character is printed, so these cells keep the 0x07 in
  // force at that moment.
  console.SetColours(kYellow, kBlue);
  EXPECT_TRUE(AttributeIsAt(screen(), 1, 1, 3, 0x07));
}

TEST_F(ConsoleTest, ControlCodesActOnThePrintPosition) {
  struct Case {
    const char* name;
    int row, column;
    std::string text;
    int expected_row, expected_column;
  };
  // Tab stops lie at columns 1, 9, 17 and so on, so a tab from column 8 moves one cell and a tab
  // from column 9 moves eight. Rows 1 to 24 form one area where left and right pass from row to
  // row; row 25 stands apart, and the cursor codes neither enter it from row 24 nor leave it, home
  // aside.
  const Case cases[] = {
      {"tab from column 1", 5, 1, "\t", 5, 9},
      {"tab from column 9 writes eight blanks", 5, 9, "\t", 5, 17},
      {"tab from column 8", 5, 8, "\t", 5, 9},
      {"line feed", 5, 10, "\n", 6, 1},
      {"carriage return", 5, 10, "\r", 6, 1},
      {"home", 5, 10, "\v", 1, 1},
      {"right", 5, 10, "\x1C", 5, 11},
      {"right from column 80", 5, 80, "\x1C", 6, 1},
      {"right on row 24 stays", 24, 80, "\x1C", 24, 80},
      {"right on row 25 stops at its end", 25, 80, "\x1C", 25, 80},
      {"left", 5, 10, "\x1D", 5, 9},
      {"left from column 1 goes up", 5, 1, "\x1D", 4, 80},
      {"left at row 1 column 1 stays", 1, 1, "\x1D", 1, 1},
      {"left on row 25 stops at column 1", 25, 1, "\x1D", 25, 1},
      {"up", 5, 10, "\x1E", 4, 10},
      {"up on row 1 stays", 1, 10, "\x1E", 1, 10},
      {"up on row 25 does nothing", 25, 10, "\x1E", 25, 10},
      {"down", 5, 10, "\x1F", 6, 10},
      {"down on row 24 stays", 24, 10, "\x1F", 24, 10},
      {"down on row 25 does nothing", 25, 10, "\x1F", 25, 10},
      {"bell does not move", 5, 10, "\a", 5, 10},
  };
  for (const Case& c : cases) {
    console.Position(c.row, c.column);
    console.Print(c.text);
    EXPECT_EQ(console.row(), c.expected_row) << c.name;
    EXPECT_EQ(console.column(), c.expected_column) << c.name;
  }
}

TEST_F(ConsoleTest, BellSoundsAndWritesNothing) {
  console.Print("\a");
  EXPECT_EQ(display.bells(), 1);
  EXPECT_TRUE(TextIsAt(screen(), 1, 1, " "));
}

TEST_F(ConsoleTest, OtherControlBytesAreWrittenAsGlyphs) {
  // Built from a list of characters because a string literal would end at the leading zero byte.
  // That byte prints as a blank and still takes a cell, so seven bytes leave the position at
  // column 8.
  const std::string bytes = {'\x00', '\x01', '\x08', '\x0E', '\x0F', '\x1B', '\x7F'};
  console.Print(bytes);
  EXPECT_TRUE(TextIsAt(screen(), 1, 1, " ☺◘♫☼←⌂"));
  EXPECT_EQ(console.column(), 8);
}

TEST_F(ConsoleTest, FormFeedClearsRowsOneToTwentyFourOnly) {
  FillRows();
  console.SetColours(kYellow, kBlue);
  console.Print("\f");
  EXPECT_TRUE(TextIsAt(screen(), 24, 1, std::string(kColumns, ' ')));
  EXPECT_TRUE(AttributeIsAt(screen(), 1, 1, kColumns, 0x1E));
  // Row 25 keeps its 5s (25 % 10) after the form feed. The check stops at column 79, as far as
  // FillRows writes.
  EXPECT_TRUE(TextIsAt(screen(), 25, 1, std::string(kColumns - 1, '5')));
  EXPECT_EQ(console.row(), 1);
}

TEST_F(ConsoleTest, TextPastColumnEightyGoesOnAtTheNextRow) {
  console.Position(2, 78);
  console.Print("abc");  // fits exactly
  EXPECT_TRUE(TextIsAt(screen(), 2, 78, "abc"));
  console.Position(3, 79);
  console.Print("abc");  // a plain print that does not fit starts on the next row
  EXPECT_TRUE(TextIsAt(screen(), 4, 1, "abc"));
  // The whole text moved down, so the two cells it could have used on row 3 stay blank.
  EXPECT_TRUE(TextIsAt(screen(), 3, 79, "  "));

  console.Position(6, 79);
  // Formatted print splits its text at the edge instead: two characters fill columns 79 and 80,
  // and the other two go on at the next row.
  console.PrintFormatted("&", {std::string_view("wxyz")}, LineEnd::kNo);
  EXPECT_TRUE(TextIsAt(screen(), 6, 79, "wx"));
  EXPECT_TRUE(TextIsAt(screen(), 7, 1, "yz"));
}

TEST_F(ConsoleTest, APositionPastColumnEightyWaitsForTheNextCharacter) {
  console.Position(3, 71);
  console.Print("0123456789");
  EXPECT_EQ(console.row(), 3);
  // Ten characters from column 71 fill the row, and 71 + 10 = 81 is kept as it is. Wrapping at
  // once would make the line end below skip a row.
  EXPECT_EQ(console.column(), 81);
  console.PrintLine();  // a line end after a full row moves down one row only
  EXPECT_EQ(console.row(), 4);
  EXPECT_EQ(console.column(), 1);
  // Position refuses column 81, which is reached by printing, so this starts from the last column
  // it takes.
  console.Position(3, 80);
  console.Print("\x1D");
  EXPECT_EQ(console.column(), 79);
}

TEST_F(ConsoleTest, LineEndsScrollOnlyFromTheLastScrollingRow) {
  struct Case {
    const char* name;
    int row;
    bool line_end;
    bool scrolls;
    int expected_row;
  };
  const Case cases[] = {
      {"row 23 with a line end", 23, true, false, 24},
      {"row 24 without a line end", 24, false, false, 24},
      {"row 24 with a line end", 24, true, true, 24},
      {"row 25 with a line end", 25, true, true, 24},
  };
  // The row is 1 + 74 + 1 = 76 cells, so from column 3 it ends at column 78 and leaves the
  // position at 79. It never touches the right edge, so a scroll here can come only from the line
  // end.
  const std::string frame_row =
      std::string("║"_cp437) + std::string(74, ' ') + std::string("║"_cp437);
  for (const Case& c : cases) {
    // Back to white on black before the fill; otherwise row 24 could hold the last case's yellow
    // on blue and pass the 0x1E check below without being repainted.
    console.SetColours(kWhite, kBlack);
    FillRows();
    console.SetColours(kYellow, kBlue);
    console.Position(c.row, 3);
    if (c.line_end) {
      console.PrintLine(frame_row);
    } else {
      console.Print(frame_row);
    }
    EXPECT_EQ(console.row(), c.expected_row) << c.name;
    EXPECT_EQ(console.column(), c.line_end ? 1 : 79) << c.name;
    // Row 1 holds "1"s unless the screen scrolled, when it holds row 2's "2"s.
    EXPECT_TRUE(TextIsAt(screen(), 1, 1, c.scrolls ? "22222" : "11111")) << c.name;
    // The text starts at column 3, so columns 1 and 2 keep their 5s even in the case that prints
    // on row 25.
    EXPECT_TRUE(TextIsAt(screen(), 25, 1, "55")) << c.name << ": row 25 never scrolls";
    if (c.scrolls) {
      EXPECT_TRUE(TextIsAt(screen(), 24, 1, std::string(kColumns, ' '))) << c.name;
      EXPECT_TRUE(AttributeIsAt(screen(), 24, 1, kColumns, 0x1E)) << c.name;
    }
  }
}

TEST_F(ConsoleTest, WritingPastTheLastCellOfRowTwentyFourScrolls) {
  FillRows();
  console.Position(24, 80);
  // This fills the last cell and leaves the position past column 80 with no scroll. The next
  // character needs a new row, so the screen moves up first: "a" ends on row 23 and "b" starts row
  // 24.
  console.Print("a");
  console.Print("b");
  EXPECT_TRUE(TextIsAt(screen(), 23, 80, "a"));
  EXPECT_TRUE(TextIsAt(screen(), 24, 1, "b"));
  EXPECT_TRUE(TextIsAt(screen(), 1, 1, "2"));
}

TEST_F(ConsoleTest, FormattedPrint) {
  struct Case {
    const char* name;
    std::string_view format;
    std::vector<FormatItem> items;
    std::string expected;  // from row 1 column 1
  };
  const std::string name15 = "Aglio          ";
  const std::string text75(75, 'x');
  const std::string text77(77, 'y');
  const std::string caratteristica = std::string("Antianemico") + std::string(29, ' ');
  // A number is set to the right of its # field, and one too wide is printed whole after a percent
  // sign. With more items than fields the format starts again, so "<#>" with 1 and 2 gives
  // "<1><2>". With fewer, printing stops at the first field that has no item, after the literals
  // before it.
  const Case cases[] = {
      {"vegetable heading",
       "    N.  : ###                        Verdura : & ",
       {3, std::string_view(name15)},
       "    N.  :   3                        Verdura : " + name15 + " "},
      {"a whole 75-character text", "&", {std::string_view(text75)}, text75},
      {"a 77-character text in blanks", " & ", {std::string_view(text77)}, " " + text77 + " "},
      {"two fields",
       "  N. : ## * Caratteristica : & ",
       {5, std::string_view(caratteristica)},
       "  N. :  5 * Caratteristica : " + caratteristica + " "},
      {"number too wide", "##", {123}, "%123"},
      {"one field, two items", "<#>", {1, 2}, "<1><2>"},
      {"literals after the last item are not printed", "a&b&c", {std::string_view("1")}, "a1b"},
  };
  for (const Case& c : cases) {
    // Clearing also homes the position, so every case starts at row 1 column 1.
    console.ClearScreen();
    console.PrintFormatted(c.format, c.items, LineEnd::kNo);
    // The expected texts are plain ASCII, so their byte count is also their cell count.
    const int cells = static_cast<int>(c.expected.size());
    EXPECT_TRUE(TextIsAt(screen(), 1, 1, c.expected.substr(0, 80))) << c.name;
    EXPECT_EQ(console.column(), cells > 80 ? cells - 80 + 1 : cells + 1) << c.name;
  }
}

TEST_F(ConsoleTest, FormattedPrintEndsTheLineWhenAsked) {
  // With the third argument left out, the line is ended.
  console.PrintFormatted("&", {std::string_view("ab")});
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, FormattedPrintErrorsAreFatal) {
  struct Case {
    std::string_view format;
    FormatItem item;
    const char* message;
  };
  // A # field takes a number and an & field a text; the other kind is a type mismatch. A format
  // with no field at all cannot take the item, which is an illegal call and not a plain print of
  // the literals.
  const Case cases[] = {
      {"##", std::string_view("text"), "Type mismatch"},
      {"&", 5, "Type mismatch"},
      {"no field", 5, "Illegal function call"},
  };
  for (const Case& c : cases) {
    display.TypeText("x");
    const auto end = Run([&] { console.PrintFormatted(c.format, {c.item}); });
    EXPECT_EQ(end.status, 1) << c.message;
    EXPECT_NE(headless::Dump(screen()).find(c.message), std::string::npos)
        << headless::Dump(screen());
  }
}

TEST_F(ConsoleTest, ValuesOutOfRangeAreIllegalFunctionCalls) {
  // The row, column and SetColours values sit one step outside their ranges: rows 1 to 25, columns
  // 1 to 80, foregrounds 0 to 31, backgrounds 0 to 7.
  const std::function<void()> calls[] = {
      [&] { console.Position(26, 1); },   [&] { console.Position(0); },
      [&] { console.Position(1, 81); },   [&] { console.Position(1, 1, 2); },
      [&] { console.SetColours(32, 0); }, [&] { console.SetColours(7, 8); },
      [&] { console.SetColours(-1); },    [&] { console.SetPictureColours(16, 0); },
  };
  for (const auto& call : calls) {
    display.TypeText("x");
    EXPECT_EQ(Run(call).status, 1);
    EXPECT_NE(headless::Dump(screen()).find("Illegal function call"), std::string::npos);
  }
}

TEST_F(ConsoleTest, PaintAttributesRecoloursOnlyItsRectangle) {
  FillRows();
  // A copy, since the screen itself changes under the paint that follows.
  const ScreenModel before = screen();
  console.PaintAttributes(4, 4, 24, 1, 0x61);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // The call's x and y count from 0: y 4 is row 5, and x 4 with width 24 covers columns 5 to
      // 28.
      const bool inside = row == 5 && column >= 5 && column <= 28;
      EXPECT_EQ(Attr(row, column), inside ? 0x61 : 0x07) << row << "," << column;
      EXPECT_EQ(screen().At(row - 1, column - 1).character,
                before.At(row - 1, column - 1).character);
    }
  }
  // FillRows ended on row 25. Painting moves neither the print position nor the colours of later
  // prints.
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.current_attribute(), 0x07);
}

TEST_F(ConsoleTest, PaintAttributesWithNoHeightOrWidthPaintsNothing) {
  const ScreenModel before = screen();
  // A zero or negative size is an empty rectangle, not an error, so these calls run without Run
  // and the program goes on.
  console.PaintAttributes(4, 4, 24, 0, 0x61);
  console.PaintAttributes(4, 4, 0, 3, 0x61);
  console.PaintAttributes(4, 4, -2, 3, 0x61);
  EXPECT_EQ(screen().cells, before.cells);
}

TEST_F(ConsoleTest, PaintAttributesLeavingTheScreenIsAnIllegalFunctionCall) {
  struct Case {
    int x, y, width, height;
  };
  // A rectangle fits when x and y are not negative, x + width is at most 80 and y + height at most
  // 25. Thus 79 + 2 = 81 and 24 + 2 = 26 are refused, though each begins on the screen.
  const Case cases[] = {
      {75, 0, 10, 1},  // past column 80, into row 2
      {79, 24, 2, 1},  // past the last cell
      {0, 24, 80, 2},  // below row 25
      {-1, 3, 5, 1},  {3, -1, 5, 2}, {80, 5, 1, 1}, {0, 25, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    console.SetColours(kWhite, kBlack);
    console.ClearScreen();
    const ScreenModel before = screen();
    display.TypeText("x");
    EXPECT_EQ(Run([&] { console.PaintAttributes(c.x, c.y, c.width, c.height, 0x61); }).status, 1);
    EXPECT_NE(headless::Dump(screen()).find("Illegal function call"), std::string::npos);
    for (std::size_t cell = 0; cell < screen().cells.size(); ++cell) {
      // Attributes alone are compared, because the fatal report has printed its text over some
      // characters. A refused rectangle must not be painted even in the part that lies on the
      // screen.
      ASSERT_EQ(screen().cells[cell].attribute, before.cells[cell].attribute) << "cell " << cell;
    }
  }
  // The rectangle that reaches the last cell exactly is inside.
  console.PaintAttributes(0, 24, 80, 1, 0x61);
  EXPECT_TRUE(AttributeIsAt(screen(), 25, 1, 80, 0x61));
}

TEST_F(ConsoleTest, PollKeyReturnsAtOnceAndHandsOutQueuedKeysInOrder) {
  EXPECT_EQ(console.PollKey(), std::nullopt);
  display.Type({Key::Extended(scan::kUp), Key::Char(code::kReturn), Key::Char(3)});
  // The wait takes the first of the three keys; the others stay queued for the polls, in the order
  // typed.
  EXPECT_EQ(console.WaitKey(), Key::Extended(scan::kUp));
  EXPECT_EQ(console.PollKey(), Key::Char(code::kReturn));
  // Code 3, which is Ctrl-C, arrives as an ordinary key.
  EXPECT_EQ(console.PollKey(), Key::Char(3));
  EXPECT_EQ(console.PollKey(), std::nullopt);
}

TEST_F(ConsoleTest, TheDisplayIsBroughtUpToDateOnlyBeforeAWait) {
  display.TypeAhead("ab");
  console.Print("1");
  console.WaitKey();  // shows "1", then takes "a"
  console.Print("2");
  console.WaitKey();  // "b" is queued: nothing is shown
  EXPECT_EQ(display.frames().size(), 1u);
  // Column 2 is blank in the one frame shown: "2" was printed after it, and the second wait had a
  // key at hand.
  EXPECT_TRUE(TextIsAt(display.frames().back(), 1, 1, "1 "));
}

TEST_F(ConsoleTest, PictureMemoryKeepsWithinItsSize) {
  console.EnterPictureMode();
  const std::vector<std::uint8_t> bytes(100, 0xFF);
  // Only the first 10 of the 100 bytes fit and the rest are dropped; the next write begins past
  // the end and stores nothing.
  console.WritePictureMemory(kPictureMemorySize - 10, bytes);
  console.WritePictureMemory(kPictureMemorySize + 5, bytes);
  EXPECT_EQ(screen().picture[kPictureMemorySize - 11], 0);
  EXPECT_EQ(screen().picture[kPictureMemorySize - 1], 0xFF);
}

TEST(PictureColours, SetsAndBackgroundsGiveTheirColours) {
  // Value 0 gives the background, whatever the set. Values 1 to 3 come from the set, so value 3 is
  // brown in set 2, white in set 1 and yellow in set 0.
  EXPECT_EQ(PictureColourOf({kWhite, 2}, 0), kWhite);
  EXPECT_EQ(PictureColourOf({kWhite, 2}, 1), kGreen);
  EXPECT_EQ(PictureColourOf({kWhite, 2}, 2), kRed);
  EXPECT_EQ(PictureColourOf({kWhite, 2}, 3), kBrown);
  EXPECT_EQ(PictureColourOf({kBlack, 1}, 3), kWhite);
  EXPECT_EQ(PictureColourOf({kDarkGrey, 0}, 3), kYellow);
}

TEST(PictureMemory, PixelRowsInterleaveBetweenTheTwoHalves) {
  PictureMemory memory{};
  memory[0] = 0b11'00'00'01;          // row 0: pixel 0 is 3, pixel 3 is 1
  // Even pixel rows lie in the first 8192 bytes and odd ones after them, 80 bytes a row and four
  // pixels a byte, the leftmost in the high bits. Row 3 is the second odd row, hence 8192 + 80.
  memory[8192 + 80] = 0b00'10'00'00;  // row 3, pixel 1 is 2
  EXPECT_EQ(PixelValueAt(memory, 0, 0), 3);
  EXPECT_EQ(PixelValueAt(memory, 3, 0), 1);
  // The column comes before the row in these calls: this is pixel 1 of row 3.
  EXPECT_EQ(PixelValueAt(memory, 1, 3), 2);
  EXPECT_EQ(PixelValueAt(memory, 1, 1), 0);
}

TEST_F(ConsoleTest, FatalErrorReportPrintsTheMessageWaitsForAKeyAndEndsWithStatusOne) {
  console.Position(5, 10);
  // Leaves the position in the middle of row 5, so the report has to begin on a fresh row, row 6.
  console.Print("screen");
  display.Type({Key::Char('q')});
  const auto end = Run([&] { console.FatalErrorReport(FatalError::kFileNotFound); });
  EXPECT_EQ(end.status, 1);
  const std::string row6 = Row(6);
  // Only the start is compared, since the line number that follows changes whenever this source is
  // edited.
  EXPECT_EQ(row6.rfind("File not found in module console_test at line ", 0), 0u) << row6;
  EXPECT_TRUE(TextIsAt(screen(), 7, 1, "Hit any key to return to system"));
  EXPECT_EQ(display.batches_left(), 0u);
  // The focus reads the message, then what to do.
  EXPECT_EQ(display.focus().kind, FocusKind::kQuestion);
  EXPECT_EQ(display.focus().row, 6);
  EXPECT_EQ(display.focus().column, 1);
  // The row reads back padded with blanks; they are cut so that a single blank parts the message
  // from the prompt in the label.
  EXPECT_EQ(display.focus().label,
            row6.substr(0, row6.find_last_not_of(' ') + 1) + " Hit any key to return to system");
}

TEST_F(ConsoleTest, FatalErrorReportEmptiesTheKeyQueueBeforeItsWait) {
  display.Type({Key::Char('a'), Key::Char('b')});
  display.Type({Key::Char('c')});
  console.WaitKey();  // takes "a"; "b" stays queued
  const auto end = Run([&] { console.FatalErrorReport(FatalError::kBadFileMode); });
  EXPECT_EQ(end.status, 1);
  // Had the report taken the queued "b" as its key, the batch with "c" would still be left.
  EXPECT_EQ(display.batches_left(), 0u) << "the report must wait for a key typed after it";
}

}  // namespace
}  // namespace verdure::console

namespace verdure::console {
namespace {

TEST(TextSpanTest, RunsFromTheFirstCharacterThatShowsToTheLast) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::uint8_t>> characters;  // column and character
    int first;
    int last;
  };
  // Columns count from 0 here. Character codes 0, 32 and 0xFF all show as blank, and a row with
  // nothing to show gives first 80 and last -1, so a loop from first to last runs no step. Blanks
  // between words stay inside the span.
  const Case cases[] = {
      {"a blank row", {}, kColumns, -1},
      {"blanks of every kind", {{3, ' '}, {4, 0}, {5, 0xFF}}, kColumns, -1},
      {"one word", {{10, 'A'}, {11, 'b'}}, 10, 11},
      {"words with blanks between", {{0, 'x'}, {1, ' '}, {2, 0xFF}, {79, 'y'}}, 0, 79},
  };
  for (const Case& c : cases) {
    ScreenModel model;
    for (const auto& [column, character] : c.characters) model.At(7, column).character = character;
    const TextSpan span = TextSpanOf(model, 7);
    EXPECT_EQ(span.first, c.first) << c.name;
    EXPECT_EQ(span.last, c.last) << c.name;
  }
}

}  // namespace
}  // namespace verdure::console
