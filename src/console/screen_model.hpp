// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows: the model that every drawing operation changes and that a
// display back end only reads.
//
// Text mode is 25 rows of 80 cells, each a code page 437 byte and its Attribute.
// Picture mode is the 16,384-byte memory of a 320x200 four-colour screen: pixel row y
// starts at byte (y mod 2) * 8192 + (y div 2) * 80, four pixels a byte, the leftmost in
// bits 7-6; its four pixel values show the colours that PictureColours select.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/attribute.hpp"

namespace verdure::console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollingRows = 24;  // rows 1-24 scroll; row 25 never does

struct Cell {
  std::uint8_t character = ' ';
  Attribute attribute = MakeAttribute(kWhite, kBlack);
  friend constexpr bool operator==(Cell, Cell) = default;
};

// Characters that show nothing but their background: code 0, the blank and the no-break
// space. In picture mode a cell holding one shows the picture; any other is text over it
// (the fatal error report).
constexpr bool IsBlank(std::uint8_t character) {
  return character == 0 || character == ' ' || character == 0xFF;
}

enum class DisplayMode { kText, kPicture };

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;
inline constexpr std::size_t kPictureMemorySize = 16384;
using PictureMemory = std::array<std::uint8_t, kPictureMemorySize>;

struct PictureColours {
  int background = kBlack;  // 0-15, shown by pixel value 0
  int colour_set = 0;       // even: green, red, brown; odd: cyan, magenta, light grey
  friend constexpr bool operator==(PictureColours, PictureColours) = default;
};

// The colour number 0-15 that pixel value 0-3 shows.
constexpr int PictureColourOf(PictureColours colours, int pixel_value) {
  if (pixel_value == 0) return colours.background;
  constexpr int kEvenSet[] = {kGreen, kRed, kBrown};
  constexpr int kOddSet[] = {kCyan, kMagenta, kWhite};
  const int base = (colours.colour_set % 2 == 0 ? kEvenSet : kOddSet)[pixel_value - 1];
  return colours.background >= 8 ? base + 8 : base;
}

// Where pixel (x, y) lives in the picture memory: its byte and the shift of its two bits.
struct PixelPlace {
  std::size_t offset;
  int shift;
};
constexpr PixelPlace PixelPlaceOf(int x, int y) {
  return {static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * 80 + x / 4), 6 - 2 * (x % 4)};
}

// The value 0-3 of pixel (x, y) in the picture memory.
constexpr int PixelValueAt(const PictureMemory& memory, int x, int y) {
  const PixelPlace place = PixelPlaceOf(x, y);
  return (memory[place.offset] >> place.shift) & 0x3;
}

// Sets pixel (x, y) to `value` 0-3.
constexpr void SetPixelValue(PictureMemory& memory, int x, int y, int value) {
  const PixelPlace place = PixelPlaceOf(x, y);
  memory[place.offset] = static_cast<std::uint8_t>((memory[place.offset] & ~(0x3 << place.shift)) |
                                                   (value & 0x3) << place.shift);
}

// Where the cursor stands, 0-based: the print position, on column 80 while it is past it.
struct CursorPlace {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(CursorPlace, CursorPlace) = default;
};

struct ScreenModel {
  std::array<Cell, kRows * kColumns> cells{};
  DisplayMode mode = DisplayMode::kText;
  PictureMemory picture{};
  PictureColours picture_colours{};
  bool cursor_visible = false;
  CursorPlace cursor{};  // up to date whenever the model is shown

  // 0-based row and column.
  Cell& At(int row, int column) { return cells[static_cast<std::size_t>(row * kColumns + column)]; }
  const Cell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row * kColumns + column)];
  }
};

// The columns of a row (0-based) from its first character that is not blank to its last;
// `first` > `last` when the row is blank. Text over the picture (the fatal error report) is
// shown so, blanks between its words included, so that it reads as one line over it.
struct TextSpan {
  int first = kColumns;
  int last = -1;
};

constexpr TextSpan TextSpanOf(const ScreenModel& model, int row) {
  TextSpan span;
  for (int column = 0; column < kColumns; ++column) {
    if (IsBlank(model.At(row, column).character)) continue;
    if (span.first == kColumns) span.first = column;
    span.last = column;
  }
  return span;
}

}  // namespace verdure::console
