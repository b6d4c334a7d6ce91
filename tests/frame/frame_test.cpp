// SPDX-License-Identifier: GPL-3.0-or-later
// The frame renderer: cells drawn from the font's bits in the VGA's colours, the ninth column,
// the blink, the cursor, the picture's pixels and colours, text over the picture; and the
// frame kept up to date change by change, drawing again only what changed.
#include "frame/frame.hpp"

#include <gtest/gtest.h>

#include <string>

#include "frame/screen_frame.hpp"
#include "harness/psf_fixture.hpp"

namespace verdure::window {
namespace {

using console::Cell;
using console::MakeAttribute;
using console::ScreenModel;

// Each of the other two phases hides one thing only, so a difference from this one comes either
// from the characters or from the cursor, never from both.
constexpr BlinkPhase kAllShown = {.characters_shown = true, .cursor_shown = true};
constexpr BlinkPhase kCharactersHidden = {.characters_shown = false, .cursor_shown = true};
constexpr BlinkPhase kCursorHidden = {.characters_shown = true, .cursor_shown = false};

// Each test gets its own fixture, so `model` starts out default and a test sets only the cells it
// cares about before it calls Render. The checks on untouched cells depend on that default.
class FrameTest : public ::testing::Test {
 protected:
  // Draws `model` as it stands at the call into a new Frame, so nothing is left over from an
  // earlier drawing. A frame taken before a change to `model` keeps the old picture, and the
  // change needs another call.
  Frame Render(BlinkPhase phase = kAllShown) const {
    Frame frame;
    RenderFrame(model, font, phase, frame);
    return frame;
  }

  // Whether the 9x16 cell at 0-based `row` and `column` shows `rows` (eight columns, then the
  // ninth as `ninth` says) in `foreground` on `background`; says where it does not.
  static ::testing::AssertionResult CellShows(const Frame& frame, int row, int column,
                                              const GlyphRows& rows, int foreground, int background,
                                              bool ninth_repeats = false) {
    for (int line = 0; line < kCellHeight; ++line) {
      const std::uint8_t bits = rows[static_cast<std::size_t>(line)];
      for (int x = 0; x < kCellWidth; ++x) {
        // Bit 7 is the leftmost pixel, and x = 8 has no bit of its own. A row of 0x01 sets x = 7,
        // and also x = 8 when `ninth_repeats` is true; otherwise the ninth pixel must be
        // background.
        const bool set = x < kGlyphWidth ? (bits & (0x80 >> x)) != 0 : ninth_repeats && (bits & 1);
        const Pixel expected = ColourPixel(set ? foreground : background);
        // The cell at row 3, column 5 starts at pixel 45,48: 5 * 9 across and 3 * 16 down.
        const Pixel shown = frame.At(column * kCellWidth + x, row * kCellHeight + line);
        if (shown != expected) {
          // Returns at the first wrong pixel, so a broken cell gives one message and not up to
          // 144. std::hex comes after the coordinates, which therefore stay decimal.
          return ::testing::AssertionFailure()
                 << "cell " << row << "," << column << " pixel " << x << "," << line << " is "
                 << std::hex << shown << ", not " << expected;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  Font font = test::RendererFont();
  ScreenModel model;
};

TEST_F(FrameTest, DrawsEachCellFromTheFontsBitsInTheVgaColours) {
  model.At(3, 5) = {'A', MakeAttribute(console::kYellow, console::kBlue)};
  model.At(0, 0) = {'B', MakeAttribute(console::kLightRed, console::kBlack)};
  // The last cell of the screen, ending at pixel 719,399, so an error in the frame's size or in
  // the far edge shows here. Code 0xDB lies within 0xC0-0xDF, which is why its check below expects
  // the ninth column filled too.
  model.At(24, 79) = {0xDB, MakeAttribute(console::kBrown, console::kCyan)};  // █
  model.At(10, 40) = {'A', MakeAttribute(console::kBlack, console::kWhite)};
  const Frame frame = Render();
  EXPECT_EQ(frame.width, kTextFrameWidth);
  EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(kTextFrameWidth * kFrameHeight));
  EXPECT_TRUE(CellShows(frame, 3, 5, test::kLetterRows, console::kYellow, console::kBlue));
  EXPECT_TRUE(CellShows(frame, 0, 0, test::kLetterRows, console::kLightRed, console::kBlack));
  EXPECT_TRUE(CellShows(frame, 24, 79, test::kFullRows, console::kBrown, console::kCyan, true));
  EXPECT_TRUE(CellShows(frame, 10, 40, test::kLetterRows, console::kBlack, console::kWhite));
  // A blank in light grey on black everywhere else.
  EXPECT_TRUE(CellShows(frame, 3, 6, test::kBlankRows, console::kWhite, console::kBlack));
  EXPECT_TRUE(CellShows(frame, 12, 0, test::kBlankRows, console::kWhite, console::kBlack));
}

TEST_F(FrameTest, UsesTheVgaPalette) {
  // Written out as numbers because CellShows takes its expected colours from ColourPixel and so
  // can't notice a wrong palette. The bytes are opaque alpha, red, green, blue. Entry 6 breaks the
  // pattern of its neighbours: its green is 55 and not AA, which makes brown instead of dark
  // yellow.
  constexpr Pixel kVga[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA,
                              0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
                              0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                              0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    // The full block sets every pixel of its cell, so the one pixel read below, at the cell's top
    // left corner, is the foreground colour.
    model.At(0, colour) = {0xDB, MakeAttribute(colour, console::kBlack)};
  }
  const Frame frame = Render();
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(frame.At(colour * kCellWidth, 0), kVga[colour]) << "colour " << colour;
  }
}

// Only the line-drawing characters 0xC0-0xDF carry their eighth column into the ninth.
TEST_F(FrameTest, TheNinthColumnRepeatsTheEighthOnlyForTheLineDrawingCharacters) {
  // `rows` is the glyph expected in the first eight columns, `repeats` whether the ninth copies
  // the eighth. The same right-edge glyph stands on both sides of each end of the range, so only
  // the code can make the difference.
  struct Case {
    std::uint8_t code;
    GlyphRows rows;
    bool repeats;
  };
  const Case cases[] = {
      {0xBF, test::kRightEdgeRows, false},  // ┐, just below the range
      {0xC0, test::kRightEdgeRows, true},   // └, its first
      {0xDF, test::kRightEdgeRows, true},   // ▀, its last
      {0xE0, test::kRightEdgeRows, false},  // α, just above
      {0xC4, test::kLineRows, true},        // ─ joins its neighbours
      {0xCD, test::kLineRows, true},        // ═
      {0xC5, test::kBlankRows, true},       // ┼ is not in the small font: blank
      {'A', test::kLetterRows, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    model.At(2, static_cast<int>(i)) = {cases[i].code,
                                        MakeAttribute(console::kWhite, console::kBlue)};
  }
  const Frame frame = Render();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(CellShows(frame, 2, static_cast<int>(i), cases[i].rows, console::kWhite,
                          console::kBlue, cases[i].repeats))
        << "code " << int{cases[i].code};
  }
}

TEST_F(FrameTest, BlinkingCharactersShowOnlyWhileThePhaseShowsThem) {
  // The blink flag is added to the foreground number and leaves the background alone. The cell in
  // column 25 has the same colours without the flag: it must stay while its neighbours go.
  model.At(4, 24) = {'A', MakeAttribute(console::kLightRed + console::kBlinking, console::kBlue)};
  model.At(4, 25) = {'A', MakeAttribute(console::kLightRed, console::kBlue)};
  model.At(4, 26) = {0xC4, MakeAttribute(console::kLightRed + console::kBlinking, console::kBlue)};
  const Frame shown = Render(kAllShown);
  EXPECT_TRUE(CellShows(shown, 4, 24, test::kLetterRows, console::kLightRed, console::kBlue));
  EXPECT_TRUE(CellShows(shown, 4, 26, test::kLineRows, console::kLightRed, console::kBlue, true));
  const Frame hidden = Render(kCharactersHidden);
  EXPECT_TRUE(CellShows(hidden, 4, 24, test::kBlankRows, console::kLightRed, console::kBlue));
  // While hidden, the line character's ninth column must turn to background as well, or a dot
  // would remain at the cell's right edge.
  EXPECT_TRUE(CellShows(hidden, 4, 26, test::kBlankRows, console::kLightRed, console::kBlue));
  EXPECT_TRUE(CellShows(hidden, 4, 25, test::kLetterRows, console::kLightRed, console::kBlue));
}

TEST_F(FrameTest, TheCursorIsTheUnderlineOfItsCellInTheForegroundColourBlinking) {
  model.At(7, 66) = {'A', MakeAttribute(console::kLightCyan, console::kBlue)};
  model.cursor = {7, 66};
  model.cursor_visible = true;
  // The underline covers all nine columns: in the letter's rows, with bit 0 (carried into
  // the ninth column) set only on the underline's.
  GlyphRows underlined = test::kLetterRows;
  // Only the first and the last line are filled, which is the whole cursor as long as it is no
  // more than two lines high. A taller one would need the lines between them set too.
  underlined[kCursorFirstLine] = underlined[kCursorLastLine] = 0xFF;
  EXPECT_TRUE(
      CellShows(Render(kAllShown), 7, 66, underlined, console::kLightCyan, console::kBlue, true));
  EXPECT_TRUE(CellShows(Render(kCursorHidden), 7, 66, test::kLetterRows, console::kLightCyan,
                        console::kBlue));
  // The model's own flag wins over the phase: the phase passed below shows the cursor, yet none
  // may be drawn.
  model.cursor_visible = false;
  EXPECT_TRUE(
      CellShows(Render(kAllShown), 7, 66, test::kLetterRows, console::kLightCyan, console::kBlue));
}

TEST_F(FrameTest, PicturePixelsAreTwoByTwoInThePictureColours) {
  model.mode = console::DisplayMode::kPicture;
  struct Spot {
    int x, y, value;
  };
  // Corners, the centre and an odd position, with values 1 to 3 on a picture otherwise left at its
  // default. Pixel 319,199 becomes the frame's pixels 638-639 by 398-399, the last ones.
  const Spot spots[] = {{0, 0, 1}, {319, 0, 2}, {1, 1, 3}, {160, 100, 2}, {319, 199, 1}};
  for (const Spot& spot : spots) console::SetPixelValue(model.picture, spot.x, spot.y, spot.value);
  struct Colours {
    console::PictureColours colours;
    int shown[4];  // what values 0-3 show
  };
  // Value 0 takes the background colour whatever the set is; the set chooses the colours of values
  // 1 to 3. The picture's data stays the same through the loop, so only the colours can change the
  // frame.
  const Colours sets[] = {
      {{.background = console::kWhite, .colour_set = 2},
       {console::kWhite, console::kGreen, console::kRed, console::kBrown}},
      {{.background = console::kBlue, .colour_set = 1},
       {console::kBlue, console::kCyan, console::kMagenta, console::kWhite}},
      {{.background = console::kLightBlue, .colour_set = 0},
       {console::kLightBlue, console::kLightGreen, console::kLightRed, console::kYellow}},
  };
  for (const Colours& set : sets) {
    model.picture_colours = set.colours;
    const Frame frame = Render();
    ASSERT_EQ(frame.width, kPictureFrameWidth);
    ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(kPictureFrameWidth * kFrameHeight));
    // A coarse sweep keeps the test quick. Its steps of 33 and 7 meet just one of the spots, 0,0,
    // so the others need the loop that follows.
    for (int y = 0; y < console::kPictureHeight; y += 33) {
      for (int x = 0; x < console::kPictureWidth; x += 7) {
        const Pixel expected = ColourPixel(set.shown[console::PixelValueAt(model.picture, x, y)]);
        for (int dy = 0; dy < 2; ++dy) {
          // ASSERT and not EXPECT, so that a wrong frame stops the test at its first pixel instead
          // of printing thousands of failures.
          for (int dx = 0; dx < 2; ++dx) ASSERT_EQ(frame.At(2 * x + dx, 2 * y + dy), expected);
        }
      }
    }
    for (const Spot& spot : spots) {
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          EXPECT_EQ(frame.At(2 * spot.x + dx, 2 * spot.y + dy), ColourPixel(set.shown[spot.value]))
              << spot.x << "," << spot.y;
        }
      }
    }
  }
}

// The fatal error report is written over the picture: from the first character of a row to
// its last, in 8-pixel cells; elsewhere the picture shows.
TEST_F(FrameTest, TextOverThePictureIsDrawnFromEachRowsFirstCharacterToItsLast) {
  model.mode = console::DisplayMode::kPicture;
  model.picture_colours = {.background = console::kWhite, .colour_set = 2};
  model.picture.fill(0x55);  // every pixel value 1: green
  const console::Attribute grey = MakeAttribute(console::kWhite, console::kBlack);
  model.At(5, 2) = {'A', grey};
  model.At(5, 4) = {'B', grey};
  const Frame frame = Render();
  // Column 3 was never written, but it lies between the two letters and so must be a black blank,
  // not picture. Cells here have no ninth column: columns 2 to 4 of row 5 cover pixels 16-39 by
  // 80-95.
  for (int column : {2, 3, 4}) {
    const GlyphRows& rows = column == 3 ? test::kBlankRows : test::kLetterRows;
    for (int line = 0; line < kCellHeight; ++line) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        const bool set = (rows[static_cast<std::size_t>(line)] & (0x80 >> x)) != 0;
        EXPECT_EQ(frame.At(column * kGlyphWidth + x, 5 * kCellHeight + line),
                  ColourPixel(set ? console::kWhite : console::kBlack));
      }
    }
  }
  // The three pixels just outside the text, at 40,80 to its right, 15,80 to its left and 16,79
  // above it, must still be picture.
  EXPECT_EQ(frame.At(5 * kGlyphWidth, 5 * kCellHeight), ColourPixel(console::kGreen));
  EXPECT_EQ(frame.At(1 * kGlyphWidth + 7, 5 * kCellHeight), ColourPixel(console::kGreen));
  EXPECT_EQ(frame.At(2 * kGlyphWidth, 4 * kCellHeight + 15), ColourPixel(console::kGreen));
}

// --- The frame kept up to date ---

std::bitset<kFrameHeight> LinesOfRows(std::initializer_list<int> rows) {
  std::bitset<kFrameHeight> lines;
  for (int row : rows) {
    for (int line = 0; line < kCellHeight; ++line) {
      lines.set(static_cast<std::size_t>(row * kCellHeight + line));
    }
  }
  return lines;
}

// Tests call Update after each change to `model`; `kept` remembers what it last drew, so the order
// of the steps within a test matters.
class ScreenFrameTest : public FrameTest {
 protected:
  // Updates the kept frame and checks it against a frame drawn afresh.
  FrameChange Update(BlinkPhase phase = kAllShown) {
    const FrameChange change = kept.Update(model, phase);
    // A changed row that was skipped shows up here as different pixels. Drawing too much doesn't,
    // so the tests also compare the reported lines.
    EXPECT_EQ(kept.frame().pixels, Render(phase).pixels) << "the kept frame went wrong";
    return change;
  }

  // Built from the base class's `font`, which is initialised before any member of this class.
  ScreenFrame kept{font};
};

TEST_F(ScreenFrameTest, DrawsAgainOnlyTheRowsThatChanged) {
  model.At(20, 10) = {'A', MakeAttribute(console::kYellow + console::kBlinking, console::kBlue)};
  // The first update has nothing to build on, so it counts as a reshape and reports every line.
  FrameChange change = Update();
  EXPECT_TRUE(change.reshaped);
  EXPECT_TRUE(change.lines.all());
  EXPECT_FALSE(Update().Any()) << "nothing changed";
  // The bar moves: two rows recoloured.
  for (int column = 4; column < 28; ++column) {
    // A VGA attribute holds the background in its high half and the foreground in its low: 0x61 is
    // blue on brown, 0x1E yellow on blue. The characters aren't touched, so a change of attribute
    // alone must be noticed.
    model.At(5, column).attribute = 0x61;
    model.At(6, column).attribute = 0x1E;
  }
  change = Update();
  EXPECT_FALSE(change.reshaped);
  EXPECT_EQ(change.lines, LinesOfRows({5, 6}));
  // The blink turns: the row of the blinking character alone.
  EXPECT_TRUE(kept.HasBlinkingCharacters());
  EXPECT_EQ(Update(kCharactersHidden).lines, LinesOfRows({20}));
  // Also puts the characters back to shown, so that row 20 stays out of the cursor steps below.
  EXPECT_EQ(Update(kAllShown).lines, LinesOfRows({20}));
  // The cursor shows, moves and blinks: the rows it leaves and enters.
  model.cursor_visible = true;
  model.cursor = {8, 3};
  EXPECT_EQ(Update().lines, LinesOfRows({8}));
  model.cursor = {11, 3};
  EXPECT_EQ(Update().lines, LinesOfRows({8, 11}));
  EXPECT_TRUE(kept.ShowsCursor());
  EXPECT_EQ(Update(kCursorHidden).lines, LinesOfRows({11}));
}

// Such cells look the same in both phases, so they must neither be counted as blinking nor cause
// any line to be drawn again.
TEST_F(ScreenFrameTest, ABlinkingBlankOrACharacterInItsBackgroundColourNeverBlinks) {
  model.At(3, 3) = {' ', MakeAttribute(console::kWhite + console::kBlinking, console::kBlue)};
  model.At(4, 4) = {'A', MakeAttribute(console::kBlue + console::kBlinking, console::kBlue)};
  Update();
  EXPECT_FALSE(kept.HasBlinkingCharacters());
  EXPECT_FALSE(Update(kCharactersHidden).Any());
}

TEST_F(ScreenFrameTest, AChangeOfModeOrOfThePictureDrawsTheWholeFrame) {
  model.mode = console::DisplayMode::kPicture;
  Update();
  // One byte holds four pixels, yet all lines are expected: the picture isn't tracked row by row
  // as text is. The size stays the same, hence no reshape.
  model.picture[100] = 0xFF;
  FrameChange change = Update();
  EXPECT_FALSE(change.reshaped);
  EXPECT_TRUE(change.lines.all());
  model.picture_colours.colour_set = 1;
  EXPECT_TRUE(Update().lines.all());
  // Text cells are nine pixels wide and the picture frame is 640 across, so going back to text
  // changes the frame's width and counts as a reshape.
  model.mode = console::DisplayMode::kText;
  change = Update();
  EXPECT_TRUE(change.reshaped);
  EXPECT_TRUE(change.lines.all());
  EXPECT_EQ(kept.frame().width, kTextFrameWidth);
}

}  // namespace
}  // namespace verdure::window
