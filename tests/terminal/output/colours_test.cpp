// SPDX-License-Identifier: GPL-3.0-or-later
// How attributes become a terminal's colours in each colour tier.
#include <gtest/gtest.h>

#include <set>

#include "terminal/output/colour_environment.hpp"
#include "terminal/output/colours.hpp"

namespace verdure::terminal {
namespace {

TEST(TerminalColours, ChoosesTheTierByColoursAndPairs) {
  struct Case {
    bool has_colours;
    int colours;
    int pairs;
    ColourTier expected;
  };
  const Case cases[] = {
      {false, 0, 0, ColourTier::kMonochrome},
      {true, 8, 32, ColourTier::kMonochrome},  // too few pairs even for 8 colours
      {true, 8, 64, ColourTier::kEight},
      {true, 16, 64, ColourTier::kEight},  // 16 colours but pairs for 8 only
      {true, 16, 256, ColourTier::kSixteen},
      {true, 88, 256, ColourTier::kSixteen},
      {true, 256, 64, ColourTier::kEight},
      {true, 256, 65536, ColourTier::k256},
      {true, 1 << 24, 65536, ColourTier::kDirect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours, " << c.pairs << " pairs");
    EXPECT_EQ(ChooseColourTier(c.has_colours, c.colours, c.pairs), c.expected);
  }
}

TEST(TerminalColours, TakesNoColorAndColortermOverTheTerminfoEntry) {
  struct Case {
    ColourTier from_terminfo;
    const char* no_color;
    const char* colorterm;
    ColourTier expected;
  };
  const Case cases[] = {
      {ColourTier::k256, "1", nullptr, ColourTier::kMonochrome},
      {ColourTier::kDirect, "yes", "truecolor", ColourTier::kMonochrome},
      {ColourTier::k256, "", nullptr, ColourTier::k256},  // empty: as if unset
      {ColourTier::kEight, nullptr, "truecolor", ColourTier::kDirect},
      {ColourTier::kSixteen, nullptr, "24bit", ColourTier::kDirect},
      {ColourTier::k256, "", "truecolor", ColourTier::kDirect},
      {ColourTier::kEight, nullptr, "yes", ColourTier::kEight},
      {ColourTier::kEight, nullptr, "", ColourTier::kEight},
      {ColourTier::kMonochrome, nullptr, "truecolor", ColourTier::kMonochrome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "NO_COLOR " << (c.no_color ? c.no_color : "unset")
                                    << ", COLORTERM " << (c.colorterm ? c.colorterm : "unset"));
    EXPECT_EQ(ColourTierInEnvironment(c.from_terminfo, c.no_color, c.colorterm), c.expected);
  }
  EXPECT_EQ(DirectColourSetting(true, 0xAA5500), "\x1b[38;2;170;85;0m");
  EXPECT_EQ(DirectColourSetting(false, 0x0000AA), "\x1b[48;2;0;0;170m");
}

TEST(TerminalColours, GivesThePcColoursTheirNearestXterm256Colours) {
  // Worked out by hand from the xterm colour cube (0, 95, 135, 175, 215, 255) and grey ramp.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(TerminalColourOf(colour, ColourTier::k256), expected[colour]);
  }
}

TEST(TerminalColours, UsesTheTerminalsOwnColoursOnSixteenAndEightColourTerminals) {
  // PC blue, brown, light red and yellow: ANSI blue 4, yellow 3, bright red 9, bright yellow.
  EXPECT_EQ(TerminalColourOf(console::kBlue, ColourTier::kSixteen), 4);
  EXPECT_EQ(TerminalColourOf(console::kBrown, ColourTier::kSixteen), 3);
  EXPECT_EQ(TerminalColourOf(console::kLightRed, ColourTier::kSixteen), 9);
  EXPECT_EQ(TerminalColourOf(console::kYellow, ColourTier::kSixteen), 11);
  EXPECT_EQ(TerminalColourOf(console::kLightRed, ColourTier::kEight), 1);
  EXPECT_EQ(TerminalColourOf(console::kYellow, ColourTier::kEight), 3);
}

TEST(TerminalColours, SendsRealRgbInDirectColourAndBlackAboveTheAnsiNumbers) {
  EXPECT_EQ(TerminalColourOf(console::kBlue, ColourTier::kDirect), 0x0000AA);
  EXPECT_EQ(TerminalColourOf(console::kBrown, ColourTier::kDirect), 0xAA5500);
  EXPECT_GE(TerminalColourOf(console::kBlack, ColourTier::kDirect), 8);
}

TEST(TerminalColours, DrawsEachAttributeInItsTier) {
  struct Case {
    console::Attribute attribute;
    ColourTier tier;
    CellLook expected;
  };
  const Case cases[] = {
      // Bright white on blue: bold on 8 colours, a colour of its own elsewhere.
      {0x1F, ColourTier::kEight, {.pair = 15, .bold = true}},
      {0x1F, ColourTier::kSixteen, {.pair = 31}},
      {0x1F, ColourTier::k256, {.pair = 31}},
      // Light grey on black is pair 0, black on black has pair 0's place.
      {0x07, ColourTier::kEight, {.pair = 0}},
      {0x00, ColourTier::kEight, {.pair = 7}},
      {0x07, ColourTier::k256, {.pair = 0}},
      {0x00, ColourTier::k256, {.pair = 7}},
      // Blinking light red on blue.
      {0x9C, ColourTier::k256, {.pair = 28, .blink = true}},
      {0x9C, ColourTier::kEight, {.pair = 12, .bold = true, .blink = true}},
      // Without colours: the highlight bars (dark on brown, light grey, green) in reverse,
      // the light text of the screens plain or bold.
      {0x61, ColourTier::kMonochrome, {.reverse = true}},
      {0x74, ColourTier::kMonochrome, {.reverse = true}},
      {0x25, ColourTier::kMonochrome, {.reverse = true}},
      {0x1E, ColourTier::kMonochrome, {.bold = true}},
      {0x4F, ColourTier::kMonochrome, {.bold = true}},
      {0x47, ColourTier::kMonochrome, {}},
      {0x07, ColourTier::kMonochrome, {}},
      {0x08, ColourTier::kMonochrome, {}},  // dark grey on black: nothing to tell apart
      {0xCF, ColourTier::kMonochrome, {.bold = true, .blink = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute} << " tier "
                                    << static_cast<int>(c.tier));
    EXPECT_EQ(LookOf(c.attribute, c.tier), c.expected);
  }
}

TEST(TerminalColours, GivesEveryCombinationAPairOfItsOwnWithinThePairs) {
  for (ColourTier tier :
       {ColourTier::kEight, ColourTier::kSixteen, ColourTier::k256, ColourTier::kDirect}) {
    SCOPED_TRACE(static_cast<int>(tier));
    // With 8 colours the bright foregrounds share their dark colour's pair (and are bold).
    const int side = tier == ColourTier::kEight ? 8 : 16;
    std::set<int> pairs;
    for (int foreground = 0; foreground < side; ++foreground) {
      for (int background = 0; background < side; ++background) {
        const int pair = LookOf(foreground, background, false, tier).pair;
        ASSERT_GE(pair, 0);
        ASSERT_LT(pair, PairCount(tier));
        pairs.insert(pair);
        const PairColours expected{TerminalColourOf(foreground, tier),
                                   TerminalColourOf(background, tier)};
        EXPECT_EQ(ColoursOfPair(pair, tier), expected)
            << "foreground " << foreground << " background " << background;
      }
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), side * side);
  }
}

}  // namespace
}  // namespace verdure::terminal
