// The characters a terminal is sent for the code page 437 glyphs.
//
// Every byte a cell holds, control bytes included, is sent as the Unicode character of its
// glyph, so that nothing from a data file ever reaches the terminal as a control code. That
// needs a UTF-8 locale; the terminals the program is meant for all speak UTF-8, so another
// locale's character type is switched to C.UTF-8. Only where no UTF-8 locale exists are the
// glyphs approximated in printable ASCII and the terminal's line-drawing characters.
#pragma once

#include <cstdint>

namespace verdure::console::terminal {

enum class GlyphSet { kUnicode, kAscii };

// Takes the character type from the environment, switched to C.UTF-8 when it is not UTF-8.
// Runs before ncurses starts, which takes its character set from the locale.
GlyphSet PrepareLocale();

// How a byte shows without Unicode: a printable ASCII character, or `line_drawing`, the
// letter of a character of the terminal's alternate character set (NCURSES_ACS), when there
// is one for the glyph; `ascii` is then what the terminal shows if it has none.
struct AsciiGlyph {
  char ascii;
  char line_drawing;
};

AsciiGlyph AsciiGlyphOf(std::uint8_t character);

}  // namespace verdure::console::terminal
