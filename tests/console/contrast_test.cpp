// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast rule: WCAG's ratio, and colours moved or chosen until they reach it.
#include <gtest/gtest.h>

#include <array>

#include "console/attribute.hpp"
#include "console/contrast.hpp"

namespace verdure::console {
namespace {

constexpr Rgb kBlackRgb{0, 0, 0};
constexpr Rgb kWhiteRgb{0xFF, 0xFF, 0xFF};

TEST(Contrast, RatioMatchesWcagFigures) {
  EXPECT_NEAR(ContrastRatio(kBlackRgb, kWhiteRgb), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhiteRgb, kWhiteRgb), 1.0, 1e-9);
  // The PC's green on brown and red on blue, as measured on the screens.
  EXPECT_NEAR(ContrastRatio(kPalette[kGreen], kPalette[kBrown]), 1.68, 0.01);
  EXPECT_NEAR(ContrastRatio(kPalette[kRed], kPalette[kBlue]), 1.71, 0.01);
  // The order of the two colours does not matter.
  EXPECT_DOUBLE_EQ(ContrastRatio(kPalette[kCyan], kPalette[kBrown]),
                   ContrastRatio(kPalette[kBrown], kPalette[kCyan]));
}

TEST(Contrast, EveryPairOfThePaletteReachesTheRatioAfterwards) {
  for (const double ratio : {3.0, 4.5, 7.0}) {
    for (const Rgb foreground : kPalette) {
      for (const Rgb background : kPalette) {
        const Rgb adjusted = EnsureContrast(foreground, background, ratio);
        // Black or white reach at least 4.58 on any colour; beyond that, as far as possible.
        const double best =
            std::max(ContrastRatio(kWhiteRgb, background), ContrastRatio(kBlackRgb, background));
        EXPECT_GE(ContrastRatio(adjusted, background) + 1e-9, std::min(ratio, best));
      }
    }
  }
}

TEST(Contrast, APairThatAlreadyReachesTheRatioIsLeftAlone) {
  EXPECT_EQ(EnsureContrast(kPalette[kBrightWhite], kPalette[kBlue], 4.5), kPalette[kBrightWhite]);
  EXPECT_EQ(EnsureContrast(kPalette[kYellow], kPalette[kBlack], 4.5), kPalette[kYellow]);
}

TEST(Contrast, ALightTextGetsLighterOnADarkGround) {
  // Cyan on brown: the cyan moves towards white, keeping its hue's side.
  const Rgb adjusted = EnsureContrast(kPalette[kCyan], kPalette[kBrown], 4.5);
  EXPECT_GE(adjusted.green, kPalette[kCyan].green);
  EXPECT_GE(adjusted.blue, kPalette[kCyan].blue);
}

TEST(Contrast, NearestPaletteColourThatReachesTheRatio) {
  const std::array<Rgb, 3> palette{kBlackRgb, Rgb{0x80, 0x80, 0x80}, kWhiteRgb};
  // Grey on black reaches 3:1 but not 7:1; white is then the nearest that does.
  EXPECT_EQ(NearestWithContrast(Rgb{0x70, 0x70, 0x70}, kBlackRgb, 3.0, palette), 1);
  EXPECT_EQ(NearestWithContrast(Rgb{0x70, 0x70, 0x70}, kBlackRgb, 7.0, palette), 2);
  EXPECT_EQ(NearestWithContrast(kWhiteRgb, Rgb{0x80, 0x80, 0x80}, 21.0, palette), std::nullopt);
}

}  // namespace
}  // namespace verdure::console
