// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal colours each PC colour combination is drawn in, chosen once for a terminal.
//
// By default the PC's colours are sent as colours.hpp maps them: exactly, where the terminal
// shows the PC's colours (direct RGB, 256 colours, or a palette of 8 or 16 that is the VGA's,
// as the Linux console's). Where the terminal's 8 or 16 colours are a palette of its own (a
// default xterm's brown is a yellow), every text that would fall under 3:1 on the terminal's
// actual colours takes instead the nearest of them that reaches it. A minimum contrast asked
// for (--contrast) applies to every tier: with direct RGB the foreground is moved away from
// the background (console::EnsureContrast), with 256 colours the nearest of the fixed colours
// 16-255 that reaches the ratio is taken, with 8 or 16 the nearest of the terminal's own.
// Backgrounds never change; a text in its background's own colour stays hidden; the title
// picture's symbols keep the PC's colours, in pairs of their own.
//
// With 8 colours the bright foregrounds are the dark ones in bold; on line-drawing
// characters the bold is left out where colours are chosen for readability, as many fonts
// draw bold lines overstruck, so that double lines merge.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/attribute.hpp"
#include "terminal/output/colours.hpp"

namespace verdure::terminal {

// Code page 437's lines and frames, 0xB3-0xDA.
constexpr bool IsLineGlyph(std::uint8_t character) {
  return character >= 0xB3 && character <= 0xDA;
}

// The ratio every text reaches by default on a terminal whose palette is not the PC's.
inline constexpr double kReadableContrastRatio = 3.0;

// What shows for ANSI colours 0-15 on a terminal.
using TerminalPalette = std::array<console::Rgb, 16>;

// The PC's sixteen colours in ANSI order: the palette of the Linux console.
TerminalPalette PcPaletteInAnsiOrder();

class ColourScheme {
 public:
  // Colours as colours.hpp maps them, nothing changed.
  explicit ColourScheme(ColourTier tier);
  // For a terminal of `tier` that shows ANSI colours 0-15 as `palette`, with the minimum
  // contrast asked for, if any.
  ColourScheme(ColourTier tier, const TerminalPalette& palette,
               std::optional<double> minimum_contrast);

  ColourTier tier() const { return tier_; }
  // How a cell with PC colours `foreground` 0-15 on `background` 0-15 is drawn;
  // `line_drawing` when its glyph is a line or a frame.
  CellLook LookOf(int foreground, int background, bool blink, bool line_drawing = false) const;
  CellLook LookOf(console::Attribute attribute, bool line_drawing = false) const {
    return LookOf(console::ForegroundOf(attribute), console::BackgroundOf(attribute),
                  console::BlinksIn(attribute), line_drawing);
  }
  // How a symbol of the picture in PC colours 0-15 is drawn: as colours.hpp maps them.
  CellLook PictureLookOf(int foreground, int background) const;
  // The number of colour pairs, pair 0 included (0 without colours).
  int PairCount() const { return TextPairCount() + (adjusted_ ? terminal::PairCount(tier_) : 0); }
  // The terminal colours of `pair`; pair 0's are the ones to assume.
  PairColours ColoursOfPair(int pair) const;

 private:
  int Combination(int foreground, int background) const;
  int TextPairCount() const { return foregrounds_ * backgrounds_; }

  ColourTier tier_;
  int foregrounds_;  // foreground colours per background in the pair numbering
  int backgrounds_;
  bool adjusted_ = false;  // text colours chosen here, the picture's in pairs after the text's
  std::array<PairColours, 256> pairs_{};
};

}  // namespace verdure::terminal
