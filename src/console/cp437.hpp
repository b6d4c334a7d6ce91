// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437: the one character set of the screen and of the data files.
//
// Every byte 0-255 has a glyph; the table gives its Unicode code point. Byte 0 is shown
// as a blank, the other control bytes as the PC's graphic symbols (0x01 is a smiling
// face, 0x7F a small house), so that no byte of text can ever act on a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verdure::cp437 {

inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',  // 00
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',  // 10
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'Ç',      U'ü',      U'é',      U'â',      U'ä',      U'à',      U'å',      U'ç',
    U'ê',      U'ë',      U'è',      U'ï',      U'î',      U'ì',      U'Ä',      U'Å',  // 80
    U'É',      U'æ',      U'Æ',      U'ô',      U'ö',      U'ò',      U'û',      U'ù',
    U'ÿ',      U'Ö',      U'Ü',      U'¢',      U'£',      U'¥',      U'₧',      U'ƒ',  // 90
    U'á',      U'í',      U'ó',      U'ú',      U'ñ',      U'Ñ',      U'ª',      U'º',
    U'¿',      U'⌐',      U'¬',      U'½',      U'¼',      U'¡',      U'«',      U'»',  // A0
    U'░',      U'▒',      U'▓',      U'│',      U'┤',      U'╡',      U'╢',      U'╖',
    U'╕',      U'╣',      U'║',      U'╗',      U'╝',      U'╜',      U'╛',      U'┐',  // B0
    U'└',      U'┴',      U'┬',      U'├',      U'─',      U'┼',      U'╞',      U'╟',
    U'╚',      U'╔',      U'╩',      U'╦',      U'╠',      U'═',      U'╬',      U'╧',  // C0
    U'╨',      U'╤',      U'╥',      U'╙',      U'╘',      U'╒',      U'╓',      U'╫',
    U'╪',      U'┘',      U'┌',      U'█',      U'▄',      U'▌',      U'▐',      U'▀',  // D0
    U'α',      U'ß',      U'Γ',      U'π',      U'Σ',      U'σ',      U'µ',      U'τ',
    U'Φ',      U'Θ',      U'Ω',      U'δ',      U'∞',      U'φ',      U'ε',      U'∩',  // E0
    U'≡',      U'±',      U'≥',      U'≤',      U'⌠',      U'⌡',      U'÷',      U'≈',
    U'°',      U'∙',      U'·',      U'√',      U'ⁿ',      U'²',      U'■',      U'\u00A0',  // F0
};

// The byte that shows `code_point`. ASCII, control characters included, maps to itself;
// any other character to the byte whose glyph it is, if there is one.
constexpr std::optional<std::uint8_t> FromUnicode(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  for (std::size_t byte = 0x80; byte < kGlyphs.size(); ++byte) {
    if (kGlyphs[byte] == code_point) return static_cast<std::uint8_t>(byte);
  }
  for (std::size_t byte = 1; byte < 0x20; ++byte) {
    if (kGlyphs[byte] == code_point) return static_cast<std::uint8_t>(byte);
  }
  if (code_point == kGlyphs[0x7F]) return 0x7F;
  return std::nullopt;
}

// Appends the UTF-8 form of `code_point`.
void AppendUtf8(std::string& out, char32_t code_point);

// The UTF-8 text of CP437 bytes, each byte as its glyph.
std::string ToUtf8(std::string_view cp437_text);

// UTF-8 decoded into CP437 bytes. `bad_at` is the 0-based character index of the first
// character that is not well-formed UTF-8 (utf8.hpp) or has no CP437 byte; decoding stops
// there.
struct Utf8Decoding {
  std::string bytes;
  std::optional<std::size_t> bad_at;
};
Utf8Decoding FromUtf8(std::string_view text);

}  // namespace verdure::cp437
