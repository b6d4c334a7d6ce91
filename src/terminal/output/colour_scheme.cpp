// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/colour_scheme.hpp"

#include <algorithm>
#include <vector>

#include "console/contrast.hpp"

namespace verdure::terminal {
namespace {

// Swaps pair 0 with the pair light grey on black would have had.
int SwapWithPairZero(int number, int light_grey_on_black) {
  // The swap is its own inverse: 0 becomes 7, 7 becomes 0, and 8 stays 8.
  return number == 0 ? light_grey_on_black : number == light_grey_on_black ? 0 : number;
}

constexpr bool IsBright(int colour) {
  return colour >= 8;
}

// The fixed colours 16-255 of a 256-colour terminal, as RGB.
std::vector<console::Rgb> FixedColours256() {
  std::vector<console::Rgb> colours;
  // Position 0 holds colour 16, so a position found in this list needs 16 added to be a terminal
  // colour.
  for (int index = 16; index < 256; ++index) colours.push_back(Xterm256Rgb(index));
  return colours;
}

// The index of the colour of `palette` nearest to `wanted` that reaches `ratio` on
// `background`; where none does, of the one that comes nearest to it.
int NearestReaching(console::Rgb wanted, console::Rgb background, double ratio,
                    std::span<const console::Rgb> palette) {
  if (auto index = console::NearestWithContrast(wanted, background, ratio, palette)) return *index;
  const auto farthest =
      std::max_element(palette.begin(), palette.end(), [&](console::Rgb a, console::Rgb b) {
        return console::ContrastRatio(a, background) < console::ContrastRatio(b, background);
      });
  // The palette must not be empty: the position would then name no colour.
  return static_cast<int>(farthest - palette.begin());
}

}  // namespace

TerminalPalette PcPaletteInAnsiOrder() {
  TerminalPalette palette{};
  for (int colour = 0; colour < 16; ++colour) {
    // The mapping is one-to-one, so all sixteen slots are filled: PC blue, 1, lands in slot 4 and
    // light blue, 9, in slot 12.
    palette[static_cast<std::size_t>(TerminalColourOf(colour, ColourTier::kSixteen))] =
        console::kPalette[colour];
  }
  return palette;
}

// backgrounds_ copies foregrounds_, which is declared earlier and so initialised first. adjusted_
// is still false in the body, so the loop fills 0, 64 or 256 pairs.
ColourScheme::ColourScheme(ColourTier tier)
    : tier_(tier),
      foregrounds_(tier == ColourTier::kMonochrome ? 0
                   : tier == ColourTier::kEight    ? 8
                                                   : 16),
      backgrounds_(foregrounds_) {
  for (int pair = 0; pair < PairCount(); ++pair) {
    pairs_[static_cast<std::size_t>(pair)] = terminal::ColoursOfPair(pair, tier);
  }
}

ColourScheme::ColourScheme(ColourTier tier, const TerminalPalette& palette,
                           std::optional<double> minimum_contrast)
    : ColourScheme(tier) {
  // Both sides are in ANSI order, so a single differing colour makes the palette the terminal's
  // own.
  const bool own_palette = (tier == ColourTier::kEight || tier == ColourTier::kSixteen) &&
                           palette != PcPaletteInAnsiOrder();
  const std::optional<double> ratio = minimum_contrast ? minimum_contrast
                                      : own_palette    ? std::optional(kReadableContrastRatio)
                                                       : std::nullopt;
  // The delegated constructor has already filled the plain mapping, which stands when no ratio
  // applies.
  if (!ratio || tier == ColourTier::kMonochrome) return;
  // The bright foregrounds get pairs of their own, where with 8 colours they shared the dark
  // ones' pairs: their colour is chosen for them.
  foregrounds_ = 16;
  // Makes room for a second block of pairs. With 8 colours there are 16 * 8 = 128 text pairs, then
  // 64 for the picture at 128-191; the other tiers have 256 of each.
  adjusted_ = true;
  const std::vector<console::Rgb> fixed = FixedColours256();
  // With 8 colours only the first eight entries can be sent as a foreground, so the search must
  // not see the bright ones.
  const std::span<const console::Rgb> own =
      std::span(palette).first(tier == ColourTier::kEight ? 8 : 16);
  for (int background = 0; background < backgrounds_; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const int combination = foreground + 16 * background;
      PairColours colours{TerminalColourOf(foreground, tier), TerminalColourOf(background, tier)};
      const console::Rgb wanted = console::kPalette[foreground];
      // PC colours are compared, not terminal ones. With 8 colours, light blue on blue is colour 4
      // on colour 4, yet it counts as different and gets a colour that can be read.
      if (foreground != background) {
        switch (tier) {
          case ColourTier::kDirect: {
            // Measured on the background as it is sent: black goes as the darkest grey.
            const int sent = colours.background;
            const console::Rgb shown{static_cast<std::uint8_t>(sent >> 16),
                                     static_cast<std::uint8_t>(sent >> 8),
                                     static_cast<std::uint8_t>(sent)};
            const console::Rgb moved = console::EnsureContrast(wanted, shown, *ratio);
            if (moved != wanted) {
              colours.foreground = moved.red << 16 | moved.green << 8 | moved.blue;
              // A foreground moved to pure black would be sent as number 0, which means ANSI
              // colour 0, so it takes the same substitute as PC black.
              if (colours.foreground == 0) colours.foreground = TerminalColourOf(0, tier);
            }
            break;
          }
          case ColourTier::k256: {
            const console::Rgb shown = Xterm256Rgb(colours.background);
            if (console::ContrastRatio(Xterm256Rgb(colours.foreground), shown) < *ratio) {
              // The search aims at the PC's own RGB value, not at the cube colour that failed, and
              // the 16 turns a list position into a colour number: 0 is 16, 239 is 255.
              colours.foreground = 16 + NearestReaching(wanted, shown, *ratio, fixed);
            }
            break;
          }
          default: {
            const console::Rgb shown = palette[static_cast<std::size_t>(colours.background)];
            const console::Rgb text = palette[static_cast<std::size_t>(colours.foreground)];
            if (console::ContrastRatio(text, shown) < *ratio) {
              // The list starts at ANSI colour 0, so the position found is already the terminal's
              // number.
              colours.foreground = NearestReaching(wanted, shown, *ratio, own);
            }
            break;
          }
        }
      }
      // Must give the same number as LookOf does for this combination, or a cell would be drawn in
      // another pair's colours.
      pairs_[static_cast<std::size_t>(SwapWithPairZero(combination, console::kWhite))] = colours;
    }
  }
}

int ColourScheme::Combination(int foreground, int background) const {
  // Light cyan, 11, on blue, 1, is 11 + 16 * 1 = 27 with sixteen foregrounds, but 3 + 8 * 1 = 11
  // with eight, where it shares the dark cyan's pair.
  return foreground % foregrounds_ + foregrounds_ * (background % backgrounds_);
}

CellLook ColourScheme::LookOf(int foreground, int background, bool blink, bool line_drawing) const {
  CellLook look = terminal::LookOf(foreground, background, blink, tier_);
  // Has to come before Combination, which would take a remainder by zero, as both sides are 0
  // without colours.
  if (tier_ == ColourTier::kMonochrome) return look;
  // Replaces the pair from terminal::LookOf, which knows only the tier and not that the 8-colour
  // table may have grown to sixteen foregrounds.
  look.pair = SwapWithPairZero(Combination(foreground, background), console::kWhite);
  if (tier_ == ColourTier::kEight && foregrounds_ == 16) {
    // The colour chosen for the bright text is kept; on lines the bold is left out.
    look.bold = IsBright(foreground) && !line_drawing;
  }
  return look;
}

CellLook ColourScheme::PictureLookOf(int foreground, int background) const {
  CellLook look = terminal::LookOf(foreground, background, false, tier_);
  // Plain pair 7 of an adjusted 8-colour scheme becomes 128 + 7 = 135, out of reach of the colours
  // chosen for text.
  if (adjusted_) look.pair += TextPairCount();
  return look;
}

PairColours ColourScheme::ColoursOfPair(int pair) const {
  // Undoes the shift made in PictureLookOf: 135 goes back to plain pair 7. The pair must lie below
  // PairCount(), as the array holds text pairs only.
  if (pair >= TextPairCount()) return terminal::ColoursOfPair(pair - TextPairCount(), tier_);
  return pairs_[static_cast<std::size_t>(pair)];
}

}  // namespace verdure::terminal
