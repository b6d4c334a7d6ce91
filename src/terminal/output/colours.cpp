// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/colours.hpp"

#include <array>

namespace verdure::terminal {
namespace {

// The ANSI number of each PC colour 0-7: the PC counts blue, green, red as bits 0, 1, 2,
// ANSI the other way round.
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

// Direct-colour terminfo sends colour numbers below 8 as the terminal's own ANSI colours, so
// black goes as the darkest grey there is, which looks the same and stays black on every
// palette.
constexpr int kDirectBlack = 0x010101;

constexpr int kWhiteOnBlack = console::kWhite;  // the combination that pair 0 shows

// Dark colours: black, the six dark colours and dark grey. Light grey counts as light: it is
// the PC's ordinary text colour.
constexpr bool IsDark(int colour) {
  return colour < console::kWhite || colour == console::kDarkGrey;
}

// Colours per side of the pair table: 8 where bright colours are the dark ones in bold.
constexpr int SideOf(ColourTier tier) {
  return tier == ColourTier::kEight ? 8 : 16;
}

// Swaps pair 0 with the pair light grey on black would have had.
constexpr int SwapWithPairZero(int number) {
  return number == 0 ? kWhiteOnBlack : number == kWhiteOnBlack ? 0 : number;
}

constexpr int CubeLevel(int step) {
  return step == 0 ? 0 : 55 + 40 * step;
}

constexpr int DistanceSquared(console::Rgb a, console::Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

constexpr console::Rgb CubeOrGreyRgb(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(CubeLevel(cube / 36)),
          static_cast<std::uint8_t>(CubeLevel(cube / 6 % 6)),
          static_cast<std::uint8_t>(CubeLevel(cube % 6))};
}

constexpr int NearestCubeOrGrey(console::Rgb rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    if (DistanceSquared(CubeOrGreyRgb(index), rgb) < DistanceSquared(CubeOrGreyRgb(best), rgb)) {
      best = index;
    }
  }
  return best;
}

// The nearest xterm-256 colour of each PC colour, found when the program is built.
constexpr std::array<int, 16> kNearest256OfPc = [] {
  std::array<int, 16> nearest{};
  for (std::size_t colour = 0; colour < nearest.size(); ++colour) {
    nearest[colour] = NearestCubeOrGrey(console::kPalette[colour]);
  }
  return nearest;
}();

}  // namespace

ColourTier ChooseColourTier(bool has_colours, int colours, int pairs) {
  if (!has_colours || colours < 8 || pairs < PairCount(ColourTier::kEight)) {
    return ColourTier::kMonochrome;
  }
  if (pairs < PairCount(ColourTier::kSixteen) || colours < 16) return ColourTier::kEight;
  if (colours >= (1 << 24)) return ColourTier::kDirect;
  if (colours >= 256) return ColourTier::k256;
  return ColourTier::kSixteen;
}

console::Rgb Xterm256Rgb(int index) {
  return CubeOrGreyRgb(index);
}

int Nearest256(console::Rgb rgb) {
  return NearestCubeOrGrey(rgb);
}

int TerminalColourOf(int pc_colour, ColourTier tier) {
  const console::Rgb rgb = console::kPalette[pc_colour];
  switch (tier) {
    case ColourTier::kMonochrome:
      return 0;
    case ColourTier::kEight:
      return kAnsiOf[static_cast<std::size_t>(pc_colour % 8)];
    case ColourTier::kSixteen:
      return kAnsiOf[static_cast<std::size_t>(pc_colour % 8)] + (pc_colour >= 8 ? 8 : 0);
    case ColourTier::k256:
      return kNearest256OfPc[static_cast<std::size_t>(pc_colour)];
    case ColourTier::kDirect: {
      const int packed = rgb.red << 16 | rgb.green << 8 | rgb.blue;
      return packed == 0 ? kDirectBlack : packed;
    }
  }
  return 0;
}

CellLook LookOf(int foreground, int background, bool blink, ColourTier tier) {
  CellLook look;
  look.blink = blink;
  if (tier == ColourTier::kMonochrome) {
    look.bold = !IsDark(foreground) && foreground >= 8;
    look.reverse = IsDark(foreground) && background != console::kBlack;
    return look;
  }
  const int side = SideOf(tier);
  look.pair = SwapWithPairZero(foreground % side + side * (background % side));
  look.bold = tier == ColourTier::kEight && foreground >= 8;
  return look;
}

int PairCount(ColourTier tier) {
  if (tier == ColourTier::kMonochrome) return 0;
  return SideOf(tier) * SideOf(tier);
}

PairColours ColoursOfPair(int pair, ColourTier tier) {
  const int side = SideOf(tier);
  const int combination = SwapWithPairZero(pair);
  return {TerminalColourOf(combination % side, tier), TerminalColourOf(combination / side, tier)};
}

}  // namespace verdure::terminal
