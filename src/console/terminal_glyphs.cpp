/*
 * Settles how glyph bytes are to reach the terminal and supplies the ASCII fallback. PrepareLocale
 * sets the process-wide character type and reports which glyph set it allows; AsciiGlyphOf is a
 * pure table lookup that gives a printable character and, for some glyphs, a line-drawing letter
 * as well.
 */
#include "console/terminal_glyphs.hpp"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace verdure::console::terminal {
namespace {

// The nearest ASCII character of every glyph; bytes 0x20-0x7E are their own.
constexpr std::string_view kAsciiLow = " oo****.ooomfdd*><|!PS-|^v><L-^v";  // 0x00-0x1F
// Indexed by the byte minus 0x80, sixteen glyphs to a string, so the eight strings together must
// stay 128 characters long.
constexpr std::string_view kAsciiHigh =                                     // 0x80-0xFF
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
constexpr char kAsciiDelete = '^';  // 0x7F, a small house

struct LineDrawing {
  std::uint8_t character;
  char acs;  // NCURSES_ACS letter
};

// The glyphs the terminal's line-drawing set has, or has a single-line form of.
constexpr LineDrawing kLineDrawing[] = {
    {0x04, '`'}, {0x07, '~'}, {0x9C, '}'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'},
    {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'},
    {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'}, {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'},
    {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'}, {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'},
    {0xDA, 'l'}, {0xDB, '0'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'},
    {0xF9, '~'}, {0xFE, '0'},
};

bool CodesetIsUtf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

GlyphSet PrepareLocale() {
  // Until this call the program runs in the "C" locale, and the codeset test reads whichever
  // locale is current.
  std::setlocale(LC_CTYPE, "");
  if (CodesetIsUtf8()) return GlyphSet::kUnicode;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CodesetIsUtf8()) {
    return GlyphSet::kUnicode;
  }
  // Undoes a C.UTF-8 that was accepted but did not report UTF-8; a refused one changed nothing.
  std::setlocale(LC_CTYPE, "");
  return GlyphSet::kAscii;
}

AsciiGlyph AsciiGlyphOf(std::uint8_t character) {
  char ascii = static_cast<char>(character);
  if (character < 0x20) ascii = kAsciiLow[character];
  if (character == 0x7F) ascii = kAsciiDelete;
  if (character >= 0x80) ascii = kAsciiHigh[character - 0x80u];
  // 0xC9 has '+' from the table above and gains 'l' here; a byte without an entry, such as 'A',
  // leaves with 0.
  for (const LineDrawing& entry : kLineDrawing) {
    if (entry.character == character) return {ascii, entry.acs};
  }
  return {ascii, 0};
}

}  // namespace verdure::console::terminal
