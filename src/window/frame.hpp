// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture of the screen model: a frame of pixels as the PC's VGA made it.
//
// In text mode the frame is 720x400: 80x25 cells of 9x16 pixels, each cell's glyph (8
// columns) in its foreground colour on its background. The ninth column is the background,
// except for codes 0xC0-0xDF, the line-drawing characters, where it repeats the eighth so
// that lines and frames join. A blinking cell shows its glyph only while the blink phase
// shows characters; the cursor, where the model shows it, is the underline of pixel rows
// 14-15 of its cell in the cell's foreground colour, blinking at its own phase.
//
// In picture mode the frame is 640x400: each of the 320x200 picture pixels is 2x2, in the
// colour that the picture colours give its value. Text written over the picture (the fatal
// error report) is drawn on it in 8x16 cells, each row from its first to its last character,
// the way the terminal back end draws it.
//
// Both frames fill the same 4:3 screen, so a frame pixel is not square. Rendering is pure:
// the same model, font, phase and text colours give the same pixels.
//
// Text is drawn in a table of colours per attribute: the VGA's own by default, or with a
// minimum contrast, where each foreground that does not reach the ratio on its background is
// moved away from it (console::EnsureContrast), once for the table, not per pixel. The
// picture's own pixels are never changed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen_model.hpp"
#include "window/psf_font.hpp"

namespace verdure::window {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = kGlyphHeight;
inline constexpr int kTextFrameWidth = console::kColumns * kCellWidth;  // 720
inline constexpr int kPictureFrameWidth = 2 * console::kPictureWidth;   // 640
inline constexpr int kFrameHeight = console::kRows * kCellHeight;       // 400

// The underline cursor's pixel rows in a cell.
inline constexpr int kCursorFirstLine = 14;
inline constexpr int kCursorLastLine = 15;

// A pixel as 0xAARRGGBB, always opaque.
using Pixel = std::uint32_t;

constexpr Pixel PixelOf(console::Rgb rgb) {
  return 0xFF000000u | static_cast<Pixel>(rgb.red) << 16 | static_cast<Pixel>(rgb.green) << 8 |
         rgb.blue;
}

// The VGA's 16 colours.
constexpr Pixel ColourPixel(int colour) {
  return PixelOf(console::kPalette[colour & 0x0F]);
}

// The pixels each attribute's text is drawn in (the blink bit aside).
struct TextColours {
  std::array<Pixel, 128> foreground;
  std::array<Pixel, 128> background;

  Pixel ForegroundOf(console::Attribute attribute) const { return foreground[attribute & 0x7F]; }
  Pixel BackgroundOf(console::Attribute attribute) const { return background[attribute & 0x7F]; }
};

// The VGA's colours, exactly.
constexpr TextColours ExactTextColours() {
  TextColours colours{};
  for (int attribute = 0; attribute < 128; ++attribute) {
    const auto index = static_cast<std::size_t>(attribute);
    colours.foreground[index] = ColourPixel(console::ForegroundOf(console::Attribute(attribute)));
    colours.background[index] = ColourPixel(console::BackgroundOf(console::Attribute(attribute)));
  }
  return colours;
}

inline constexpr TextColours kExactTextColours = ExactTextColours();

// The VGA's colours with every foreground reaching `minimum_contrast` on its background;
// nullopt: exactly the VGA's.
TextColours TextColoursWith(std::optional<double> minimum_contrast);

struct Frame {
  int width = kTextFrameWidth;  // kTextFrameWidth or kPictureFrameWidth; kFrameHeight rows
  std::vector<Pixel> pixels = std::vector<Pixel>(kTextFrameWidth * kFrameHeight);

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// What blinks is shown: blinking characters, and the cursor.
struct BlinkPhase {
  bool characters_shown = true;
  bool cursor_shown = true;
  friend constexpr bool operator==(BlinkPhase, BlinkPhase) = default;
};

// The frame width of a model's mode.
constexpr int FrameWidthOf(const console::ScreenModel& model) {
  return model.mode == console::DisplayMode::kPicture ? kPictureFrameWidth : kTextFrameWidth;
}

// The whole frame of `model`.
void RenderFrame(const console::ScreenModel& model, const Font& font, BlinkPhase phase,
                 Frame& frame, const TextColours& colours = kExactTextColours);

// Text rows `first_row` to `last_row` (0-based) of a text-mode model, into a text frame.
void RenderTextRows(const console::ScreenModel& model, const Font& font, BlinkPhase phase,
                    int first_row, int last_row, Frame& frame,
                    const TextColours& colours = kExactTextColours);

// Whether the cell looks different while blinking characters are hidden.
bool BlinksVisibly(console::Cell cell, const Font& font);

}  // namespace verdure::window
