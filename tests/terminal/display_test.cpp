// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal back end on a pseudo-terminal in this process: what it sends, read back
// through a terminal emulator, and the keys it makes of what the terminal sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_end.hpp"
#include "pty/charset_reader.hpp"
#include "pty/display_pty.hpp"
#include "pty/virtual_terminal.hpp"
#include "support/pictures.hpp"
#include "terminal/layout.hpp"
#include "terminal/screen_rows.hpp"

namespace verdure::terminal {
namespace {

using console::Attribute;
using console::Key;
using console::KeyQueue;
using console::ScreenModel;
using pty::CharsetReader;
using pty::DisplayInPty;
using pty::DisplayPtyOptions;
using pty::IsLineDrawing;
using pty::LocaleInstalled;
using pty::NearColour;
using pty::ScreenCell;
using pty::ScreenWords;
using pty::VirtualTerminal;
using testing::BandedPicture;

// A display and the emulator its output goes into.
class TerminalDisplayTest : public ::testing::Test {
 protected:
  // `charset`: that of the locale the options give, which the emulator reads the output in.
  void Start(DisplayPtyOptions options = {}, std::string charset = "") {
    // The emulator takes its size from the options first, as they are moved into the display at
    // the end and must not be read after that.
    terminal_ = std::make_unique<VirtualTerminal>(options.rows, options.columns);
    charset_ = std::make_unique<CharsetReader>(std::move(charset));
    pty_ = std::make_unique<DisplayInPty>(std::move(options));
  }
  terminal::TerminalDisplay& display() { return pty_->display(); }
  VirtualTerminal& terminal() { return *terminal_; }
  // Shows `model` and passes what was sent to the emulator; returns it.
  std::string Show(const ScreenModel& model) {
    display().Show(model);
    return Sync();
  }
  std::string Sync() {
    std::string output = pty_->TakeOutput();
    // The emulator gets UTF-8 whatever the locale, while the caller gets the raw bytes, in which
    // tests look for escape sequences and count what was sent.
    terminal_->Feed(charset_->ToUtf8(output));
    return output;
  }
  // Types the key as the emulator, in the modes the display set, sends it.
  void Press(VTermKey key) {
    // The emulator encodes the key by the modes it has been fed, so a test must call Show or Sync
    // before this.
    terminal_->PressKey(key);
    pty_->Type(terminal_->TakeOutgoing());
  }
  KeyQueue WaitForKeys(std::size_t count) {
    // Blocks until at least `count` keys have come, so asking for more than were typed hangs the
    // test. Any surplus stays in the queue, where a comparison with the expected keys shows it.
    KeyQueue keys;
    while (keys.size() < count) display().ReadKeys(keys, true);
    return keys;
  }

  // All three are null until Start is called. The display is declared last and so is destroyed
  // first.
  std::unique_ptr<VirtualTerminal> terminal_;
  std::unique_ptr<CharsetReader> charset_;
  std::unique_ptr<DisplayInPty> pty_;
};

DisplayPtyOptions Term(std::string term) {
  DisplayPtyOptions options;
  options.term = std::move(term);
  return options;
}

DisplayPtyOptions Environment(std::vector<std::pair<std::string, std::string>> environment) {
  DisplayPtyOptions options;
  options.environment = std::move(environment);
  return options;
}

// The mode is left at its default, so a model made here also serves to go back from picture mode
// to text.
ScreenModel FilledWith(Attribute attribute) {
  ScreenModel model;
  model.cells.fill({' ', attribute});
  return model;
}

// Takes code page 437 bytes, not UTF-8, one to a cell, with row and column counted from 0. It does
// not wrap, so the text has to fit in the row.
void PutText(ScreenModel& model, int row, int column, std::string_view cp437_text,
             Attribute attribute) {
  for (char byte : cp437_text) {
    model.At(row, column++) = {static_cast<std::uint8_t>(byte), attribute};
  }
}

// The colour a cell shows over most of it: a full block shows its foreground.
console::Rgb VisibleColour(const ScreenCell& cell) {
  return cell.character == U'█' ? cell.foreground : cell.background;
}

// --- Glyphs ---

// Every byte 0-255 in the cells of rows 0-3, 64 a row.
ScreenModel AllBytes() {
  ScreenModel model = FilledWith(0x07);
  for (int byte = 0; byte < 256; ++byte) {
    // Byte 0xC9, 201, goes to row 201 / 64 = 3, column 201 % 64 = 9. The checks below find each
    // glyph by the same sum.
    model.At(byte / 64, byte % 64).character = static_cast<std::uint8_t>(byte);
  }
  return model;
}

// Expects the layout of AllBytes. The dump of the screen in the message shows whether one glyph is
// wrong or a whole row has shifted.
void ExpectAllGlyphs(const VirtualTerminal& terminal) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(terminal.Cell(byte / 64, byte % 64).character,
              cp437::kGlyphs[static_cast<std::size_t>(byte)])
        << "byte " << byte << "\n"
        << terminal.Dump();
  }
}

TEST_F(TerminalDisplayTest, ShowsEveryByteAsItsCodePage437Glyph) {
  Start();
  Show(AllBytes());
  // No byte acted as a control code: nothing moved, everything stands where it was put.
  ExpectAllGlyphs(terminal());
  // Byte 7 is the bell control code: sent raw and not as its glyph, it would be counted here.
  EXPECT_EQ(terminal().bells(), 0);
}

TEST_F(TerminalDisplayTest, TakesAUtf8LocaleThatIsNotInstalledForWhatTheTerminalSpeaks) {
  // No charset is given to the reader, so the output is read just as in the test above and has to
  // be the same UTF-8, although the C library cannot load this locale.
  Start(Environment({{"LC_ALL", "xx_XX.UTF-8"}}));
  Show(AllBytes());
  ExpectAllGlyphs(terminal());
}

struct LocaleCase {
  const char* locale;
  const char* charset;
  const char* accented;  // what bytes 0x85, 0x8A and 0xAE (à, è, «) show as
};

class GlyphLocaleTest : public TerminalDisplayTest,
                        public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(GlyphLocaleTest, SendsOnlyWhatTheLocaleShowsOneCellForEachGlyph) {
  const LocaleCase& c = GetParam();
  // Checked before the display starts, so that a missing locale is reported as such and not as a
  // long list of wrong glyphs.
  ASSERT_TRUE(LocaleInstalled(c.locale)) << "run scripts/install-test-locales.sh";
  Start(Environment({{"LC_ALL", c.locale}}), c.charset);
  Show(AllBytes());
  // Counts what the reader could not show in this character set, so a single byte outside it fails
  // the test.
  EXPECT_EQ(charset_->unshowable_count(), 0u) << charset_->unshowable();
  // Every glyph in its own cell, nothing moved: itself where the character set has it, else a
  // stand-in that is not a blank.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(::testing::Message() << "byte " << byte);
    const char32_t glyph = cp437::kGlyphs[static_cast<std::size_t>(byte)];
    const char32_t shown = terminal().Cell(byte / 64, byte % 64).character;
    if (charset_->HasGlyph(static_cast<std::uint8_t>(byte))) {
      EXPECT_EQ(shown, glyph);
    } else if (glyph != U'\u00A0') {
      EXPECT_TRUE((shown > U' ' && shown < 0x7F) || IsLineDrawing(shown)) << std::uint32_t{shown};
    }
  }
  // The bytes fill columns 0 to 63, so the other 16 of the 80 stay blank unless some glyph took
  // more than one cell.
  EXPECT_EQ(terminal().Text(0, 64), std::string(16, ' '));
  // Double lines as single ones, the shades as the checkerboard.
  EXPECT_EQ(terminal().Text(3, 8, 6), "└┌┴┬├─");  // bytes 0xC8-0xCD: ╚╔╩╦╠═
  // 0xBA is 186 = 2 * 64 + 58, hence row 2, column 58.
  EXPECT_EQ(terminal().Text(2, 58, 3), "│┐┘");    // 0xBA-0xBC: ║╗╝
  EXPECT_EQ(terminal().Text(2, 48, 3), "▒▒▒");    // 0xB0-0xB2: ░▒▓
  std::string accented;
  for (const int byte : {0x85, 0x8A, 0xAE}) {
    // 0x85 is 133, so it is read from row 2, column 5.
    accented += terminal().Text(byte / 64, byte % 64, 1);
  }
  EXPECT_EQ(accented, c.accented);
}

INSTANTIATE_TEST_SUITE_P(Locales, GlyphLocaleTest,
                         ::testing::Values(LocaleCase{"C", "ASCII", "ae<"},
                                           LocaleCase{"it_IT.ISO-8859-1", "ISO-8859-1", "àè«"}),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out "ISO-8859-1" itself. Every charset but ASCII becomes "Latin1"
                           // here, so a third case needs a name of its own, as names must be
                           // unique.
                           return std::string(
                               test.param.charset == std::string("ASCII") ? "Ascii" : "Latin1");
                         });

// --- Colours ---

TEST_F(TerminalDisplayTest, ShowsThePcColoursOnA256ColourTerminal) {
  Start();
  ScreenModel model = FilledWith(0x1E);
  for (int colour = 0; colour < 16; ++colour) {
    // The low four bits are the foreground and bits 4-6 the background. Bit 7 is blink, so the
    // background is taken modulo 8 to keep it clear: colour 9 gives 0x19, light blue on blue.
    PutText(model, 1, colour * 2, "XX", static_cast<Attribute>(colour | (colour % 8) << 4));
  }
  // 0xCF is blink (0x80), red background (4 << 4) and white foreground (15).
  PutText(model, 2, 0, "blink", 0xCF);
  Show(model);
  for (int colour = 0; colour < 16; ++colour) {
    const ScreenCell cell = terminal().Cell(1, colour * 2);
    EXPECT_TRUE(NearColour(cell.foreground, console::kPalette[colour])) << colour;
    EXPECT_TRUE(NearColour(cell.background, console::kPalette[colour % 8])) << colour;
    // Bright colours have entries of their own among the 256, so bold must not be used to make
    // them.
    EXPECT_FALSE(cell.bold);
  }
  const ScreenCell blinking = terminal().Cell(2, 0);
  EXPECT_TRUE(blinking.blink);
  EXPECT_TRUE(NearColour(blinking.background, console::kPalette[console::kRed]));
  EXPECT_FALSE(terminal().Cell(0, 0).blink);
  EXPECT_TRUE(display().HasColour());
}

TEST_F(TerminalDisplayTest, FitsAllCombinationsInTheSixtyFourPairsOfAnEightColourTerminal) {
  Start(Term("xterm"));
  // The PC's order of colours is blue, green, red in bits 0-2; ANSI's is red, green, blue.
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  ScreenModel model = FilledWith(0x07);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // One row for each background and one column for each foreground: 128 combinations, for
      // which 8 * 8 = 64 pairs must do.
      model.At(background, foreground) = {'#',
                                          static_cast<Attribute>(background << 4 | foreground)};
    }
  }
  Show(model);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      SCOPED_TRACE(::testing::Message() << foreground << " on " << background);
      const ScreenCell cell = terminal().Cell(background, foreground);
      // Light red, 12, becomes ansi[12 % 8] = 1, the same red as colour 4; only the bold attribute
      // tells the two apart.
      EXPECT_EQ(cell.foreground_index, ansi[foreground % 8]);
      EXPECT_EQ(cell.background_index, ansi[background]);
      EXPECT_EQ(cell.bold, foreground >= 8);  // bright foregrounds as bold
    }
  }
}

TEST_F(TerminalDisplayTest, KeepsAHighlightBarVisibleWithoutColours) {
  Start(Term("xterm-mono"));
  EXPECT_FALSE(display().HasColour());
  ScreenModel model = FilledWith(0x1E);
  // The text is padded to 24 cells, columns 4 to 27, so the bar reaches past its words. The cells
  // at 3 and 28 and the row below check that the reverse does not spill over.
  PutText(model, 4, 4, " 1) Aglio               ", 0x61);
  Show(model);
  for (int column = 4; column < 28; ++column) EXPECT_TRUE(terminal().Cell(4, column).reverse);
  EXPECT_FALSE(terminal().Cell(4, 3).reverse);
  EXPECT_FALSE(terminal().Cell(4, 28).reverse);
  EXPECT_FALSE(terminal().Cell(5, 5).reverse);
}

// --- Updates ---

TEST_F(TerminalDisplayTest, SendsOnlyWhatChanged) {
  Start();
  // A screen of text in many colours, costly to send whole.
  ScreenModel model = FilledWith(0x1E);
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      // Neighbouring cells hold different letters and the foreground changes every 8 columns, from
      // 1 up to 10, so the full screen cannot be sent as a few long runs.
      model.At(row, column) = {static_cast<std::uint8_t>('A' + (row + column) % 26),
                               static_cast<Attribute>(0x10 | (column / 8 % 15 + 1))};
    }
  }
  PutText(model, 4, 5, "Aglio", 0x1E);
  const std::string full = Show(model);
  EXPECT_EQ(Show(model), "") << "an unchanged screen sends nothing";

  // Only the attribute changes, from a blue background to brown; the letters stay and must still
  // be there after the repaint.
  for (int column = 4; column < 28; ++column) model.At(4, column).attribute = 0x61;
  const std::string repaint = Show(model);
  // The bar is 24 of 2000 cells, so a tenth of the full output leaves ample room for cursor moves
  // and colour changes.
  EXPECT_LT(repaint.size() * 10, full.size()) << "a 24-cell repaint sent as much as a screen";
  for (int column = 4; column < 28; ++column) {
    EXPECT_TRUE(NearColour(terminal().Cell(4, column).background, console::kPalette[6]));
  }
  EXPECT_EQ(terminal().Text(4, 5, 5), "Aglio");
  // The cells on either side of the bar keep their blue, so the new colour did not run on.
  EXPECT_TRUE(NearColour(terminal().Cell(4, 28).background, console::kPalette[1]));
  EXPECT_TRUE(NearColour(terminal().Cell(4, 3).background, console::kPalette[1]));
}

TEST_F(TerminalDisplayTest, RingsTheTerminalsBell) {
  Start();
  Show(FilledWith(0x07));
  display().Bell();
  // The emulator hears the bell only once the output is fed to it.
  Sync();
  EXPECT_EQ(terminal().bells(), 1);
}

// --- Keys ---

TEST_F(TerminalDisplayTest, DecodesTypedAheadKeysInOrder) {
  Start();
  Show(FilledWith(0x07));
  // In the keypad mode the display set, as the terminal sends them, all in one burst.
  terminal().PressKey(VTERM_KEY_UP);
  // The pieces are the text, the up arrow, DEL, Ctrl-C, a two-byte è, a euro sign and an x. In one
  // burst, the display has to find by itself where each key ends.
  std::string burst = "ab\r" + terminal().TakeOutgoing() + "\x7f" + "\x03" + "è" + "€" + "x";
  terminal().PressKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));
  burst += terminal().TakeOutgoing();
  pty_->Type(burst);
  // The euro sign has no code page 437 byte, so no key stands for it. DEL comes out as backspace,
  // 8, and è as its byte, 0x8A.
  const KeyQueue expected = {Key::Char('a'),    Key::Char('b'), Key::Char(13),
                             Key::Extended(72), Key::Char(8),   Key::Char(3),
                             Key::Char(0x8A),   Key::Char('x'), Key::Extended(59)};
  const KeyQueue keys = WaitForKeys(expected.size());
  EXPECT_EQ(keys, expected);
}

TEST_F(TerminalDisplayTest, GivesTheArrowsAndALoneEscape) {
  Start();
  Show(FilledWith(0x07));
  // The numbers are the PC scan codes that follow a zero byte for the extended keys.
  for (const auto& [key, scan] : {std::pair{VTERM_KEY_UP, 72}, std::pair{VTERM_KEY_DOWN, 80},
                                  std::pair{VTERM_KEY_LEFT, 75}, std::pair{VTERM_KEY_RIGHT, 77}}) {
    Press(key);
    EXPECT_EQ(WaitForKeys(1), KeyQueue{Key::Extended(static_cast<std::uint8_t>(scan))});
  }
  // The arrows arrive as sequences that start with this same byte, so it is the Escape key only
  // when nothing follows it.
  pty_->Type("\x1b");
  EXPECT_EQ(WaitForKeys(1), KeyQueue{Key::Char(27)});
}

TEST_F(TerminalDisplayTest, ReadsWithoutWaitingWhenAsked) {
  Start();
  Show(FilledWith(0x07));
  KeyQueue keys;
  display().ReadKeys(keys, false);  // returns at once with nothing typed
  EXPECT_TRUE(keys.empty());
}

TEST_F(TerminalDisplayTest, LeavesKeysTypedDuringAPauseForLater) {
  Start();
  Show(FilledWith(0x07));
  pty_->Type("k");
  const auto start = std::chrono::steady_clock::now();
  // The key is already waiting when the pause starts: it must neither cut the pause short nor be
  // lost.
  display().Pause(std::chrono::milliseconds(60));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(WaitForKeys(1), KeyQueue{Key::Char('k')});
}

// --- Terminals of 24 lines and smaller ---

// The words of the message of a terminal too small, as ScreenWords joins them.
std::string TooSmallWords(int lines, int columns, int rows_needed) {
  std::string words;
  for (const std::string& line : terminal::TooSmallMessage(lines, columns, rows_needed)) {
    words += (words.empty() ? "" : " ") + line;
  }
  return words;
}

TEST_F(TerminalDisplayTest, ShowsRowsOneToTwentyFourOnTwentyFourLinesWhileRowTwentyFiveIsBlank) {
  DisplayPtyOptions options;
  options.rows = 24;
  Start(options);
  ScreenModel model = FilledWith(0x1E);
  PutText(model, 0, 0, "riga 1", 0x1E);
  PutText(model, 23, 73, "riga 24", 0x1E);  // to the last cell
  // Row 25 blank in any colour, with any of the blank bytes.
  constexpr std::uint8_t kBlanks[] = {0, ' ', 0xFF};
  for (int column = 0; column < console::kColumns; ++column) {
    model.At(24, column) = {kBlanks[column % 3], 0x4E};
  }
  // With text on row 25 the lowest blank row, row 23, goes instead.
  const struct {
    const char* row_25;  // what row 25 holds
    int line_of_row_24;  // 0-based
  } steps[] = {{"", 23}, {"Riga 25", 22}, {"", 23}};
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "row 25: \"" << step.row_25 << "\"");
    PutText(model, 24, 30, *step.row_25 == '\0' ? "       " : step.row_25, 0x4E);
    Show(model);
    EXPECT_EQ(terminal().Text(0, 0, 6), "riga 1") << terminal().Dump();
    EXPECT_EQ(terminal().Text(step.line_of_row_24, 73, 7), "riga 24") << terminal().Dump();
    if (*step.row_25 != '\0') {
      EXPECT_EQ(terminal().Text(23, 30, 7), step.row_25);
    }
    for (int row = 0; row <= step.line_of_row_24; ++row) {
      ASSERT_TRUE(NearColour(terminal().Cell(row, 40).background, console::kPalette[1])) << row;
    }
  }
}

// Blank rows go first, from the bottom up, then rows of a frame with nothing between its sides;
// a screen that still cannot fit gives the message, with the rows it needs.
TEST_F(TerminalDisplayTest, DropsRowsThatHoldNothingFromTheBottomUpUntilTheScreenFits) {
  DisplayPtyOptions options;
  options.rows = 20;
  Start(options);
  ScreenModel model = FilledWith(0x1E);
  const auto frame_side = [&](int row) {
    model.At(row, 2).character = 0xBA;
    model.At(row, 77).character = 0xBA;
  };
  for (int row = 0; row < 25; ++row) {
    if (row == 3 || row == 7) continue;  // the blank rows 4 and 8
    if (row == 5 || row == 10 || row == 12 || row == 20) {
      frame_side(row);  // rows 6, 11, 13 and 21: empty rows of a frame
      continue;
    }
    PutText(model, row, 10, "riga " + std::to_string(row + 1), 0x1E);
  }
  Show(model);
  // Rows 4 and 8, then 21, 13 and 11 are gone: row 6 stays, the one frame row left.
  const std::vector<int> kept = {1,  2,  3,  5,  6,  7,  9,  10, 12, 14,
                                 15, 16, 17, 18, 19, 20, 22, 23, 24, 25};
  for (std::size_t line = 0; line < kept.size(); ++line) {
    const int row = kept[line];
    const std::string expected = row == 6 ? "║" : "riga " + std::to_string(row);
    EXPECT_EQ(terminal().Text(static_cast<int>(line), row == 6 ? 2 : 10,
                              row == 6 ? 1 : static_cast<int>(expected.size())),
              expected)
        << "line " << line << "\n"
        << terminal().Dump();
  }
  // Two rows more with text: 21 rows cannot go into 20 lines.
  PutText(model, 3, 10, "riga 4", 0x1E);
  PutText(model, 5, 10, "riga 6", 0x1E);
  Show(model);
  EXPECT_EQ(ScreenWords(terminal()),
            TooSmallWords(20, 80, std::max(terminal::kLinesForEveryScreen, 21)))
      << terminal().Dump();
}

TEST_F(TerminalDisplayTest, EndsAPauseOnATooSmallTerminalWhenQIsTyped) {
  DisplayPtyOptions options;
  options.rows = 20;
  options.columns = 70;
  Start(options);
  Show(FilledWith(0x07));
  // The x comes first to show that other keys do not end the program; only the q does.
  pty_->Type("xq");
  const auto start = std::chrono::steady_clock::now();
  try {
    // The pause is far longer than the two seconds allowed below, so a late end cannot pass for an
    // early one.
    display().Pause(std::chrono::seconds(5));
    ADD_FAILURE() << "the pause went on to its end";
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// --- Picture mode ---

ScreenModel TitlePicture() {
  ScreenModel model;
  model.mode = console::DisplayMode::kPicture;
  model.picture = BandedPicture();
  // With these colours pixel value 0 shows as white and values 1, 2 and 3 as green, red and brown,
  // the order kBands expects.
  model.picture_colours = {console::kWhite, 2};
  return model;
}

// Rows of each band of the banded picture at 80x25 (66 columns from column 7), and its colour.
constexpr struct {
  // Each text row covers 200 / 25 = 8 pixel rows, so row 9 holds pixel rows 72-79, all in band 72
  // / 50 = 1. The rows chosen keep clear of the borders, where a cell could mix two colours.
  int row;
  int colour;
} kBands[] = {
    {2, console::kWhite}, {9, console::kGreen}, {15, console::kRed}, {22, console::kBrown}};

TEST_F(TerminalDisplayTest, DrawsThePictureInItsFourColoursAsSymbols) {
  Start();
  Show(TitlePicture());
  for (const auto& band : kBands) {
    // Close to the left edge, in the middle and close to the right edge of the picture, which
    // covers columns 7 to 72.
    for (int column : {8, 40, 71}) {
      EXPECT_TRUE(NearColour(VisibleColour(terminal().Cell(band.row, column)),
                             console::kPalette[band.colour]))
          << "row " << band.row << " column " << column << "\n"
          << terminal().Dump();
    }
  }
  // Outside the 4:3 picture the screen is black.
  EXPECT_TRUE(NearColour(VisibleColour(terminal().Cell(12, 2)), console::kPalette[0]));
  EXPECT_TRUE(NearColour(VisibleColour(terminal().Cell(12, 77)), console::kPalette[0]));
}

TEST_F(TerminalDisplayTest, WritesAReportOverThePictureAndLeavesNoTraceOfIt) {
  Start();
  ScreenModel model = TitlePicture();
  PutText(model, 3, 0, "File not found in module startup", 0x07);
  Show(model);
  // Row 3 lies in the white band. Column 14 is the blank after "found", which would be white if
  // blanks let the picture through.
  EXPECT_EQ(terminal().Text(3, 0, 32), "File not found in module startup") << terminal().Dump();
  // The blanks between its words too, over the picture.
  EXPECT_TRUE(NearColour(terminal().Cell(3, 14).background, console::kPalette[0]));

  ScreenModel text = FilledWith(0x1E);
  PutText(text, 12, 30, "Testo", 0x1E);
  Show(text);
  // Every cell is checked, as the picture may have left its colours anywhere, the margins
  // included.
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const ScreenCell cell = terminal().Cell(row, column);
      ASSERT_TRUE(NearColour(cell.background, console::kPalette[console::kBlue]))
          << "row " << row << " column " << column << "\n"
          << terminal().Dump();
    }
  }
  // Reads two cells on each side of the word as well, so symbols of the picture left next to it
  // would show.
  EXPECT_EQ(terminal().Text(12, 28, 9), "  Testo  ");
}

struct ProtocolCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  std::string image_start;  // empty: drawn in symbols
};

class PictureProtocolTest : public TerminalDisplayTest,
                            public ::testing::WithParamInterface<ProtocolCase> {};

TEST_P(PictureProtocolTest, SendsThePictureAsAnImageWhereTheTerminalShowsThem) {
  // The environment alone decides between image and symbols here; the terminal type is the same in
  // all cases.
  Start(Environment(GetParam().environment));
  const std::string picture = Show(TitlePicture());
  const std::string& start = GetParam().image_start;
  if (start.empty()) {
    // These sequences open a sixel image and an image in the `_G` graphics protocol; neither may
    // be sent to a terminal that gets symbols.
    EXPECT_EQ(picture.find("\x1bP"), std::string::npos);
    EXPECT_EQ(picture.find("\x1b_G"), std::string::npos);
    EXPECT_TRUE(NearColour(VisibleColour(terminal().Cell(9, 40)), console::kPalette[2]));
  } else {
    EXPECT_NE(picture.find(start), std::string::npos);
  }
  // Back in text mode, the screen is drawn whole over wherever the image was.
  const std::string text = Show(FilledWith(0x1E));
  // The switch to text must not send the image again. Where symbols were drawn there is no start
  // sequence to look for, so any graphics command counts as a failure.
  EXPECT_EQ(text.find(start.empty() ? "\x1b_G" : start), std::string::npos);
  EXPECT_TRUE(NearColour(terminal().Cell(9, 40).background, console::kPalette[1]));
  // In this protocol text drawn over an image does not remove it, so the display has to send a
  // delete command, `a=d`, as well.
  if (start == "\x1b_Ga=T") {
    EXPECT_NE(text.find("\x1b_Ga=d"), std::string::npos);
  }
}

// The case names become part of the test names, so they hold only letters, digits and underscores.
// The last case sets TMUX beside the variable that otherwise brings an image and expects symbols.
INSTANTIATE_TEST_SUITE_P(
    Terminals, PictureProtocolTest,
    ::testing::Values(ProtocolCase{"plain_xterm", {}, ""},
                      ProtocolCase{"kitty", {{"KITTY_WINDOW_ID", "1"}}, "\x1b_Ga=T"},
                      ProtocolCase{"wezterm_sixel", {{"TERM_PROGRAM", "WezTerm"}}, "\x1bP"},
                      ProtocolCase{"iterm2", {{"TERM_PROGRAM", "iTerm.app"}}, "\x1b]1337;"},
                      ProtocolCase{"kitty_in_tmux", {{"KITTY_WINDOW_ID", "1"}, {"TMUX", "x"}}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalDisplayTest, DrawsThePictureInSymbolsWhenAReportIsWrittenOverIt) {
  // This environment gets an image for the bare picture, as the "kitty" case above shows, so the
  // text in the cells is what makes the difference.
  Start(Environment({{"KITTY_WINDOW_ID", "1"}}));
  ScreenModel model = TitlePicture();
  PutText(model, 3, 0, "Bad file mode", 0x07);
  const std::string output = Show(model);
  EXPECT_EQ(output.find("\x1b_G"), std::string::npos);
  EXPECT_EQ(terminal().Text(3, 0, 13), "Bad file mode");
}

}  // namespace
}  // namespace verdure::terminal
