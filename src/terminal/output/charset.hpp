// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a terminal is sent for the code page 437 glyphs, in the locale's character set.
//
// The program honours the locale, as programs on ncurses do. In a UTF-8 locale every glyph
// goes as its Unicode character. In any other, each glyph goes in the locale's own character
// set where that has it (through the C library's conversion: in ISO-8859-1 the accented
// letters, « » ° ± · ² and the like), box and block characters through the terminal's
// line-drawing set (terminfo's acsc, entered with smacs and left with rmacs; double lines as
// single ones), and the rest as a fixed ASCII stand-in. Either way the control bytes show as
// their glyphs, so nothing from a data file ever reaches the terminal as a control code, and
// nothing is sent that the locale cannot show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verdure::terminal {

enum class GlyphSet {
  kUnicode,  // a UTF-8 locale
  kLocale,   // any other: its own characters, the line-drawing set and ASCII
};

// Takes the character type from the environment (LC_ALL, LC_CTYPE, LANG) and says which glyph
// set it has. Runs before ncurses starts, which takes its character set from the locale.
GlyphSet PrepareLocale();

// How one code page 437 byte goes to the terminal: `bytes`, to be sent inside the terminal's
// line-drawing set when `line_drawing`.
struct GlyphBytes {
  std::string bytes;
  bool line_drawing = false;
};

using GlyphTable = std::array<GlyphBytes, 256>;

// Every byte's glyph in `glyphs`, for the character set of the locale in force.
// `line_drawing_pairs` is the terminal's acsc: each letter of the line-drawing set followed by
// the character that shows it there; empty where the terminal has no line-drawing set.
GlyphTable MakeGlyphTable(GlyphSet glyphs, std::string_view line_drawing_pairs);

}  // namespace verdure::terminal
