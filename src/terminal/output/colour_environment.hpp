// SPDX-License-Identifier: GPL-3.0-or-later
// What the environment says of a terminal's colours, over its terminfo entry.
//
// NO_COLOR, set and not empty, asks for no colour at all: the program then draws as on a
// monochrome terminal (bright text in bold, the highlight bar in reverse video, no title
// picture). COLORTERM "truecolor" or "24bit" says that the terminal takes direct RGB colours
// whatever its entry claims (a default xterm's TERM=xterm has 8): the PC's colours are then
// sent as RGB, in the ISO 8613-6 form such terminals take where the entry has no RGB form of
// its own. A terminal whose entry has no colours keeps none.
#pragma once

#include <string>

#include "terminal/output/colours.hpp"

namespace verdure::terminal {

// The tier to draw in on a terminal whose entry gives `from_terminfo`, with the values of
// NO_COLOR and COLORTERM (nullptr where unset).
ColourTier ColourTierInEnvironment(ColourTier from_terminfo, const char* no_color,
                                   const char* colorterm);

// The sequence that sets the foreground or the background to `rgb` (0xRRGGBB), for a terminal
// that takes direct colours that its entry does not describe.
std::string DirectColourSetting(bool foreground, int rgb);

}  // namespace verdure::terminal
