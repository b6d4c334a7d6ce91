// SPDX-License-Identifier: GPL-3.0-or-later
// Colours and the Attribute byte of a text cell.
#pragma once

#include <cstdint>

namespace verdure::console {

// One cell's colour byte: foreground 0-15 in bits 0-3, background 0-7 in bits 4-6,
// bit 7 set when the foreground blinks.
using Attribute = std::uint8_t;

// The PC's sixteen colours.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kWhite = 7,  // light grey
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
};

// A foreground of 16-31 is the colour 16 lower, blinking.
inline constexpr int kBlinking = 16;

// The Attribute of text printed with foreground 0-31 on background 0-7.
constexpr Attribute MakeAttribute(int foreground, int background) {
  return static_cast<Attribute>(background * 16 + foreground % 16 + (foreground >= 16 ? 128 : 0));
}

// clang-format off
constexpr int ForegroundOf(Attribute attribute) { return attribute & 0x0F; }
constexpr int BackgroundOf(Attribute attribute) { return (attribute >> 4) & 0x07; }
constexpr bool BlinksIn(Attribute attribute) { return (attribute & 0x80) != 0; }
// clang-format on

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The colours as a colour display shows them.
inline constexpr Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

}  // namespace verdure::console
