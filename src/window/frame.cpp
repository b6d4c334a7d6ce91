// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/frame.hpp"

#include <algorithm>
#include <array>

#include "console/contrast.hpp"

namespace verdure::window {
namespace {

using console::Attribute;
using console::Cell;
using console::ScreenModel;

// The line-drawing characters, whose eighth column goes on into the ninth.
constexpr bool ExtendsIntoNinthColumn(std::uint8_t character) {
  return character >= 0xC0 && character <= 0xDF;
}

// Takes y before x. The offset uses the frame's current width, so the frame must already be sized
// for the mode being drawn, and a later resize may invalidate the pointer. Nothing checks the
// bounds.
Pixel* LineAt(Frame& frame, int y, int x) {
  return frame.pixels.data() + static_cast<std::ptrdiff_t>(y * frame.width + x);
}

// One glyph row of eight pixels; `ninth` adds the ninth column after them.
void PutGlyphRow(Pixel* out, std::uint8_t bits, Pixel foreground, Pixel background, bool ninth,
                 bool ninth_repeats) {
  // The highest bit is the leftmost pixel: 0xC1 lights columns 0, 1 and 7, and column 8 too when
  // the ninth column repeats the eighth.
  for (int column = 0; column < kGlyphWidth; ++column) {
    out[column] = (bits & (0x80 >> column)) != 0 ? foreground : background;
  }
  // Without `ninth` the pixel after the glyph is left untouched, because in 8-pixel cells it
  // already belongs to the next cell.
  if (ninth) out[kGlyphWidth] = ninth_repeats && (bits & 0x01) != 0 ? foreground : background;
}

// Writes all 9x16 pixels of the cell, background included, so whatever the cell showed before is
// replaced without clearing first.
void RenderTextCell(const ScreenModel& model, const Font& font, BlinkPhase phase, int row,
                    int column, Frame& frame, const TextColours& colours) {
  const Cell cell = model.At(row, column);
  const Attribute attribute = cell.attribute;
  const Pixel foreground = colours.ForegroundOf(attribute);
  const Pixel background = colours.BackgroundOf(attribute);
  const bool glyph_shown = !console::BlinksIn(attribute) || phase.characters_shown;
  // The cursor does not depend on the glyph's blink: a cell whose blinking character is hidden
  // still shows its underline.
  const bool cursor_here = model.cursor_visible && phase.cursor_shown &&
                           model.cursor == console::CursorPlace{row, column};
  const GlyphRows& glyph = font.glyphs[cell.character];
  for (int line = 0; line < kCellHeight; ++line) {
    Pixel* out = LineAt(frame, row * kCellHeight + line, column * kCellWidth);
    // In these two rows the cursor replaces the glyph's bits and fills all nine columns, leaving
    // no gap at the ninth.
    if (cursor_here && line >= kCursorFirstLine && line <= kCursorLastLine) {
      std::fill_n(out, kCellWidth, foreground);
      continue;
    }
    // A hidden glyph is drawn as empty rows, which paint background over the pixels of the shown
    // phase.
    const std::uint8_t bits = glyph_shown ? glyph[static_cast<std::size_t>(line)] : 0;
    PutGlyphRow(out, bits, foreground, background, true, ExtendsIntoNinthColumn(cell.character));
  }
}

void RenderPicture(const ScreenModel& model, Frame& frame) {
  // The four picture colours are looked up once here, so that the loop over 64,000 picture pixels
  // only indexes a table.
  std::array<Pixel, 4> colours{};
  for (int value = 0; value < 4; ++value) {
    colours[static_cast<std::size_t>(value)] =
        ColourPixel(console::PictureColourOf(model.picture_colours, value));
  }
  for (int y = 0; y < console::kPictureHeight; ++y) {
    // Picture row y fills frame rows 2y and 2y+1, so the last one, 199, lands on 398 and 399. Only
    // the upper row is computed; the lower is a copy of it.
    Pixel* top = LineAt(frame, 2 * y, 0);
    Pixel* bottom = LineAt(frame, 2 * y + 1, 0);
    for (int x = 0; x < console::kPictureWidth; ++x) {
      const Pixel pixel =
          colours[static_cast<std::size_t>(console::PixelValueAt(model.picture, x, y))];
      top[2 * x] = top[2 * x + 1] = pixel;
    }
    std::copy_n(top, kPictureFrameWidth, bottom);
  }
}

// Text over the picture: each row from its first to its last character, in 8x16 cells.
void RenderTextOverPicture(const ScreenModel& model, const Font& font, BlinkPhase phase,
                           Frame& frame, const TextColours& colours) {
  for (int row = 0; row < console::kRows; ++row) {
    // A span whose last column lies before its first draws nothing, and the picture stays visible
    // in that row.
    const console::TextSpan span = console::TextSpanOf(model, row);
    for (int column = span.first; column <= span.last; ++column) {
      const Cell cell = model.At(row, column);
      const Pixel foreground = colours.ForegroundOf(cell.attribute);
      const Pixel background = colours.BackgroundOf(cell.attribute);
      const bool glyph_shown = !console::BlinksIn(cell.attribute) || phase.characters_shown;
      const GlyphRows& glyph = font.glyphs[cell.character];
      for (int line = 0; line < kCellHeight; ++line) {
        const std::uint8_t bits = glyph_shown ? glyph[static_cast<std::size_t>(line)] : 0;
        // Cells step by 8 pixels here, not 9: column 79 starts at x = 632 and ends at 639, the
        // last pixel of the 640-wide frame.
        PutGlyphRow(LineAt(frame, row * kCellHeight + line, column * kGlyphWidth), bits, foreground,
                    background, false, false);
      }
    }
  }
}

}  // namespace

TextColours TextColoursWith(std::optional<double> minimum_contrast) {
  TextColours colours = kExactTextColours;
  if (!minimum_contrast) return colours;
  // Attributes 0 to 127 suffice because the table's lookups mask off the blink bit. Backgrounds
  // keep their exact colours; only foregrounds are replaced.
  for (int attribute = 0; attribute < 128; ++attribute) {
    const console::Rgb foreground =
        console::kPalette[console::ForegroundOf(static_cast<Attribute>(attribute))];
    const console::Rgb background =
        console::kPalette[console::BackgroundOf(static_cast<Attribute>(attribute))];
    // A text in its background's own colour is hidden on purpose; it stays hidden.
    if (foreground == background) continue;
    colours.foreground[static_cast<std::size_t>(attribute)] =
        PixelOf(console::EnsureContrast(foreground, background, *minimum_contrast));
  }
  return colours;
}

void RenderFrame(const ScreenModel& model, const Font& font, BlinkPhase phase, Frame& frame,
                 const TextColours& colours) {
  frame.width = FrameWidthOf(model);
  // Resizing does not clear old pixels, and need not: either branch below paints the entire frame.
  // In picture mode the text must come second, or the picture would cover it.
  frame.pixels.resize(static_cast<std::size_t>(frame.width * kFrameHeight));
  if (model.mode == console::DisplayMode::kPicture) {
    RenderPicture(model, frame);
    RenderTextOverPicture(model, font, phase, frame, colours);
  } else {
    RenderTextRows(model, font, phase, 0, console::kRows - 1, frame, colours);
  }
}

// Both row bounds are inclusive. The frame's width is not set here, so the frame must already have
// the text mode's 720 pixels per row.
void RenderTextRows(const ScreenModel& model, const Font& font, BlinkPhase phase, int first_row,
                    int last_row, Frame& frame, const TextColours& colours) {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      RenderTextCell(model, font, phase, row, column, frame, colours);
    }
  }
}

// Tells whether the blink needs a redraw at all. A blank glyph, or text in its background's
// colour, looks the same in both phases. The answer also holds under a minimum contrast, since
// TextColoursWith leaves equal pairs equal.
bool BlinksVisibly(Cell cell, const Font& font) {
  if (!console::BlinksIn(cell.attribute)) return false;
  if (console::ForegroundOf(cell.attribute) == console::BackgroundOf(cell.attribute)) return false;
  const GlyphRows& glyph = font.glyphs[cell.character];
  return std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits != 0; });
}

}  // namespace verdure::window
