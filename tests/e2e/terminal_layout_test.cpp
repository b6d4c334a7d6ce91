// Where the screen and the picture stand, the message of a small terminal, and the glyphs of a
// terminal without Unicode.
#include <gtest/gtest.h>

#include "console/terminal_glyphs.hpp"
#include "console/terminal_layout.hpp"

namespace verdure::console::terminal {
namespace {

TEST(TerminalLayout, CentresTheScreenOnALargerTerminal) {
  EXPECT_EQ(ScreenArea(25, 80), (CellArea{0, 0, 25, 80}));
  EXPECT_EQ(ScreenArea(30, 100), (CellArea{2, 10, 25, 80}));
  EXPECT_EQ(ScreenArea(26, 81), (CellArea{0, 0, 25, 80}));
  EXPECT_TRUE(ScreenFits(25, 80));
  EXPECT_FALSE(ScreenFits(24, 200));
  EXPECT_FALSE(ScreenFits(60, 79));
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

TEST(TerminalLayout, SaysInItalianWhatSizeATooSmallTerminalNeeds) {
  const std::vector<std::string> wide = TooSmallMessage(20, 200);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0], "Finestra troppo piccola: servono almeno 80 colonne e 25 righe (ora 200x20).");
  // On a narrow terminal the message is broken between words, no line wider than it.
  const std::vector<std::string> narrow = TooSmallMessage(20, 30);
  ASSERT_GT(narrow.size(), 1u);
  std::string joined;
  for (const std::string& line : narrow) {
    EXPECT_LE(line.size(), 30u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, "Finestra troppo piccola: servono almeno 80 colonne e 25 righe (ora 30x20).");
  // A word longer than the terminal is cut, never lost.
  EXPECT_EQ(WrapWords("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
}

TEST(TerminalGlyphs, ShowsEveryByteAsPrintableAsciiWithoutUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    const AsciiGlyph glyph = AsciiGlyphOf(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph.ascii, 0x20) << byte;
    EXPECT_LE(glyph.ascii, 0x7E) << byte;
  }
  // The frames are drawn with the terminal's line-drawing characters.
  EXPECT_EQ(AsciiGlyphOf(0xC9).line_drawing, 'l');  // ╔
  EXPECT_EQ(AsciiGlyphOf(0xCD).line_drawing, 'q');  // ═
  EXPECT_EQ(AsciiGlyphOf(0xBA).line_drawing, 'x');  // ║
  EXPECT_EQ(AsciiGlyphOf(0x8A).ascii, 'e');         // è
  EXPECT_EQ(AsciiGlyphOf('A').ascii, 'A');
  EXPECT_EQ(AsciiGlyphOf('A').line_drawing, 0);
}

}  // namespace
}  // namespace verdure::console::terminal
