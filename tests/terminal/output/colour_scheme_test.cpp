// SPDX-License-Identifier: GPL-3.0-or-later
// The colours chosen once for a terminal: unchanged where the terminal shows the PC's
// colours, readable on a palette of its own, at the ratio asked for in every tier; and the
// terminal's answers to the palette query.
#include "terminal/output/colour_scheme.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/contrast.hpp"
#include "terminal/output/terminal_palette.hpp"

namespace verdure::terminal {
namespace {

constexpr ColourTier kColourTiers[] = {ColourTier::kEight, ColourTier::kSixteen, ColourTier::k256,
                                       ColourTier::kDirect};

// What the terminal shows for terminal colour `colour` of `tier` (an ANSI index, a 256-colour
// index or packed RGB).
console::Rgb Shown(int colour, ColourTier tier, const TerminalPalette& palette) {
  switch (tier) {
    case ColourTier::k256:
      return Xterm256Rgb(colour);
    case ColourTier::kDirect:
      return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
              static_cast<std::uint8_t>(colour)};
    default:
      return palette[static_cast<std::size_t>(colour)];
  }
}

// Where nothing asks for a contrast and the terminal shows the PC's colours, every look and
// every pair's colours are colours.hpp's: the bytes sent are those sent without a scheme.
TEST(ColourScheme, WithThePcsColoursAndNoContrastChangesNothing) {
  for (const ColourTier tier : {ColourTier::kMonochrome, ColourTier::kEight, ColourTier::kSixteen,
                                ColourTier::k256, ColourTier::kDirect}) {
    SCOPED_TRACE(static_cast<int>(tier));
    // Direct and 256 colours never depend on the palette, which may then be any.
    for (const TerminalPalette& palette : {PcPaletteInAnsiOrder(), DefaultPaletteOf("xterm")}) {
      if ((tier == ColourTier::kEight || tier == ColourTier::kSixteen) &&
          palette != PcPaletteInAnsiOrder()) {
        continue;
      }
      const ColourScheme scheme(tier, palette, std::nullopt);
      ASSERT_EQ(scheme.PairCount(), PairCount(tier));
      for (int pair = 0; pair < PairCount(tier); ++pair) {
        EXPECT_EQ(scheme.ColoursOfPair(pair), ColoursOfPair(pair, tier)) << pair;
      }
      for (int foreground = 0; foreground < 16; ++foreground) {
        for (int background = 0; background < 16; ++background) {
          for (const bool line : {false, true}) {
            EXPECT_EQ(scheme.LookOf(foreground, background, true, line),
                      LookOf(foreground, background, true, tier));
          }
          EXPECT_EQ(scheme.PictureLookOf(foreground, background),
                    LookOf(foreground, background, false, tier));
        }
      }
    }
  }
}

// With a contrast asked for, every text on every background reaches it (or comes as near as
// the tier's colours allow) in what the terminal shows; backgrounds and the picture's colours
// stay the PC's.
TEST(ColourScheme, EveryTextReachesTheRatioAskedForInEveryTier) {
  const TerminalPalette xterm = DefaultPaletteOf("xterm");
  for (const ColourTier tier : kColourTiers) {
    for (const double ratio : {3.0, 4.5, 7.0}) {
      SCOPED_TRACE(::testing::Message() << "tier " << static_cast<int>(tier) << " ratio " << ratio);
      const ColourScheme scheme(tier, xterm, ratio);
      const int backgrounds = tier == ColourTier::kEight ? 8 : 16;
      for (int background = 0; background < backgrounds; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
          const CellLook look = scheme.LookOf(foreground, background, false);
          const PairColours colours = scheme.ColoursOfPair(look.pair);
          EXPECT_EQ(colours.background, TerminalColourOf(background, tier));
          const CellLook picture = scheme.PictureLookOf(foreground, background);
          EXPECT_EQ(scheme.ColoursOfPair(picture.pair),
                    ColoursOfPair(LookOf(foreground, background, false, tier).pair, tier));
          if (foreground == background) continue;
          const console::Rgb shown_background = Shown(colours.background, tier, xterm);
          // Black as the tier sends it: with direct colours the darkest grey.
          const console::Rgb black = Shown(TerminalColourOf(console::kBlack, tier), tier, xterm);
          const double best = std::max(console::ContrastRatio(black, shown_background),
                                       console::ContrastRatio({255, 255, 255}, shown_background));
          const int own_colours = tier == ColourTier::kEight ? 8 : 16;
          double best_own = 1;
          for (int colour = 0; colour < own_colours; ++colour) {
            best_own = std::max(
                best_own,
                console::ContrastRatio(xterm[static_cast<std::size_t>(colour)], shown_background));
          }
          const double reachable =
              tier == ColourTier::kEight || tier == ColourTier::kSixteen ? best_own : best;
          EXPECT_GE(
              console::ContrastRatio(Shown(colours.foreground, tier, xterm), shown_background),
              std::min(ratio, reachable) - (tier == ColourTier::k256 ? 0.0 : 1e-9))
              << foreground << " on " << background;
        }
      }
    }
  }
}

// The PC's exact colours are kept where they reach the ratio, and a text kept in its
// background's colour stays hidden.
TEST(ColourScheme, KeepsTheColoursThatReachTheRatioAndHiddenTextHidden) {
  const ColourScheme scheme(ColourTier::kDirect, PcPaletteInAnsiOrder(), 4.5);
  const auto foreground_of = [&](int foreground, int background) {
    return scheme.ColoursOfPair(scheme.LookOf(foreground, background, false).pair).foreground;
  };
  EXPECT_EQ(foreground_of(console::kYellow, console::kBlue),
            TerminalColourOf(console::kYellow, ColourTier::kDirect));
  EXPECT_EQ(foreground_of(console::kBrown, console::kBrown),
            TerminalColourOf(console::kBrown, ColourTier::kDirect));
  EXPECT_NE(foreground_of(console::kGreen, console::kBrown),
            TerminalColourOf(console::kGreen, ColourTier::kDirect));
}

// With 8 colours on a palette of its own, bright text stays bold, lines are never bold.
TEST(ColourScheme, LeavesBoldOutOnLinesWhereEightColoursAreChosenForReadability) {
  const ColourScheme scheme(ColourTier::kEight, DefaultPaletteOf("xterm"), std::nullopt);
  EXPECT_TRUE(scheme.LookOf(console::kBrightWhite, console::kBlue, false).bold);
  EXPECT_FALSE(scheme.LookOf(console::kBrightWhite, console::kBlue, false, true).bold);
  // Cyan on brown, the bar of option 5, 1.16:1 in xterm's colours as the PC's map them.
  const PairColours bar =
      scheme.ColoursOfPair(scheme.LookOf(console::kCyan, console::kBrown, false).pair);
  const TerminalPalette xterm = DefaultPaletteOf("xterm");
  EXPECT_GE(console::ContrastRatio(xterm[static_cast<std::size_t>(bar.foreground)],
                                   xterm[static_cast<std::size_t>(bar.background)]),
            kReadableContrastRatio);
}

TEST(TerminalPalette, TheDefaultsFollowTheTerminalType) {
  EXPECT_EQ(DefaultPaletteOf("linux"), PcPaletteInAnsiOrder());
  EXPECT_EQ(DefaultPaletteOf("xterm")[3], (console::Rgb{0xCD, 0xCD, 0x00}));  // its yellow
  EXPECT_EQ(DefaultPaletteOf("screen"), DefaultPaletteOf("xterm"));
  EXPECT_NE(DefaultPaletteOf("rxvt-unicode"), DefaultPaletteOf("xterm"));
}

TEST(TerminalPalette, AsksForEachColourThenForTheAttributes) {
  const std::string query = PaletteQuery();
  EXPECT_TRUE(query.starts_with("\x1b]4;0;?\x07\x1b]4;1;?\x07"));
  EXPECT_NE(query.find("\x1b]4;15;?\x07"), std::string::npos);
  EXPECT_TRUE(query.ends_with("\x1b[c"));
}

TEST(TerminalPalette, ReadsRgbColours) {
  struct Case {
    const char* text;
    std::optional<console::Rgb> rgb;
  };
  const Case kCases[] = {
      {"rgb:cdcd/0000/eeee", console::Rgb{0xCD, 0x00, 0xEE}},
      {"rgb:ff/80/00", console::Rgb{0xFF, 0x80, 0x00}},
      {"rgb:f/8/0", console::Rgb{0xFF, 0x88, 0x00}},
      {"rgb:fff/000/888", console::Rgb{0xFF, 0x00, 0x88}},
      {"rgb:ffff/0000", std::nullopt},
      {"rgb:ffff/0000/0000/0000", std::nullopt},
      {"rgb:fffff/0/0", std::nullopt},
      {"rgb:gg/00/00", std::nullopt},
      {"rgb:/00/00", std::nullopt},
      {"#ff0000", std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseRgbColour(c.text), c.rgb) << c.text;
  }
}

// The replies however the reads cut them, in either terminator, with keys typed meanwhile kept
// for the key decoder; the attributes' reply ends the wait, with or without palette replies.
TEST(TerminalPalette, TakesTheRepliesInAnyPiecesAndKeepsTheKeysAside) {
  const std::string replies =
      "\x1b]4;3;rgb:aaaa/5555/0000\x07"
      "x\x1b[B"
      "\x1b]4;4;rgb:00/00/aa\x1b\\"
      "\x1b]4;99;rgb:00/00/00\x07"  // no colour of the sixteen
      "\x1b]11;rgb:0000/0000/0000\x07"
      "\x1b[?62;22c"
      "q";
  for (std::size_t cut = 0; cut <= replies.size(); ++cut) {
    SCOPED_TRACE(cut);
    PaletteReplies reader(DefaultPaletteOf("xterm"));
    const bool first = reader.Take(std::string_view(replies).substr(0, cut));
    EXPECT_EQ(first, cut >= replies.size() - 1);
    EXPECT_TRUE(reader.Take(std::string_view(replies).substr(cut)));
    EXPECT_EQ(reader.palette()[3], (console::Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(reader.palette()[4], (console::Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(reader.palette()[1], DefaultPaletteOf("xterm")[1]);
    EXPECT_EQ(reader.answered(), 2);
    EXPECT_EQ(reader.other_bytes(), "x\x1b[Bq");
  }
  PaletteReplies silent(DefaultPaletteOf("xterm"));
  EXPECT_TRUE(silent.Take("\x1b[?1;2c"));
  EXPECT_EQ(silent.answered(), 0);
  EXPECT_EQ(silent.palette(), DefaultPaletteOf("xterm"));
}

}  // namespace
}  // namespace verdure::terminal
