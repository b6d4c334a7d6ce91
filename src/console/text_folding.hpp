// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 text folded for searching: case and accents dropped, one byte for one.
//
// The letter under each accent is the one table here; the terminal's ASCII stand-ins for the
// accented letters are taken from it too, so that "città" is found by "citta" and shown as
// "citta" where the locale has no "à".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verdure::cp437 {

// The letter without its accent of each accented letter of code page 437, its case kept
// ("É" gives 'E'); 0 for every other byte.
constexpr char BaseLetter(std::uint8_t byte) {
  // 0x80-0x9A and 0xA0-0xA5: Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü, á í ó ú ñ Ñ.
  constexpr std::string_view kFrom80 = "CueaaaaceeeiiiAAEaAooouuyOU";
  constexpr std::string_view kFromA0 = "aiounN";
  if (byte >= 0x80 && byte < 0x80 + kFrom80.size()) return kFrom80[byte - 0x80];
  if (byte >= 0xA0 && byte < 0xA0 + kFromA0.size()) return kFromA0[byte - 0xA0];
  return 0;
}

// What each byte is to a search: a letter as its small letter without accent, a digit as
// itself, anything else (blanks, punctuation, line ends, symbols) as a blank, which parts
// words.
inline constexpr std::array<char, 256> kSearchFolding = [] {
  std::array<char, 256> folding{};
  for (std::size_t byte = 0; byte < folding.size(); ++byte) {
    char letter = BaseLetter(static_cast<std::uint8_t>(byte));
    if (byte < 0x80) letter = static_cast<char>(byte);
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    const bool kept = (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9');
    folding[byte] = kept ? letter : ' ';
  }
  return folding;
}();

// `text` folded byte by byte: the result has the length of `text`, so a place found in it is
// the same place in `text`.
std::string FoldForSearch(std::string_view text);
// The same into `out`, which has room for text.size() bytes.
void FoldForSearch(std::string_view text, char* out);

}  // namespace verdure::cp437
