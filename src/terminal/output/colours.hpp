// SPDX-License-Identifier: GPL-3.0-or-later
// How the PC's colours show on a terminal.
//
// Terminals fall into tiers by what their terminfo entry offers. With direct colour or 256
// colours the sixteen colours show with their real RGB values (in 256 colours, the nearest of
// the fixed xterm colours 16-255: the terminal's own palette is never redefined). With 16
// colours they are the terminal's own ANSI colours; with 8, the bright foregrounds are the dark
// ones in bold. Without colours, bright foregrounds are bold and dark text on a coloured
// background is in reverse video, so that a highlight bar stays visible.
//
// Colour pairs: every foreground/background combination has a number of its own, its pair,
// under which the writer keeps the strings that set its colours. Pair 0 is light grey on black,
// the PC's blank, swapped with the pair that combination would have had: that way the 64
// combinations of an 8-colour terminal are pairs 0-63, and the 256 of the sixteen colours
// (pictures have bright backgrounds too) pairs 0-255.
#pragma once

#include "console/attribute.hpp"

namespace verdure::terminal {

enum class ColourTier { kMonochrome, kEight, kSixteen, k256, kDirect };

// The tier of a terminal; `colours` and `pairs` as ncurses counts them (COLORS, COLOR_PAIRS).
ColourTier ChooseColourTier(bool has_colours, int colours, int pairs);

// The terminal's number for PC colour 0-15: an ANSI colour 0-7 or 0-15, an xterm-256 index or
// a packed 0xRRGGBB value. Unused (0) on a monochrome terminal.
int TerminalColourOf(int pc_colour, ColourTier tier);

// The index 16-255 of the xterm-256 colour nearest to `rgb`, and that colour's RGB value.
int Nearest256(console::Rgb rgb);
console::Rgb Xterm256Rgb(int index);

// How a cell with PC colours `foreground` 0-15 on `background` 0-15 is drawn.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook LookOf(int foreground, int background, bool blink, ColourTier tier);

inline CellLook LookOf(console::Attribute attribute, ColourTier tier) {
  return LookOf(console::ForegroundOf(attribute), console::BackgroundOf(attribute),
                console::BlinksIn(attribute), tier);
}

// The number of colour pairs the tier uses, pair 0 included (0 without colours).
int PairCount(ColourTier tier);

struct PairColours {
  int foreground;
  int background;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};

// The terminal colours of `pair` (0 to PairCount - 1); pair 0's are the ones to assume.
PairColours ColoursOfPair(int pair, ColourTier tier);

}  // namespace verdure::terminal
