// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/charset.hpp"

#include <langinfo.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>

#include "console/cp437.hpp"
#include "console/text_folding.hpp"

namespace verdure::terminal {
namespace {

// What a glyph that the locale lacks is shown as: the letter of the terminal's line-drawing
// set (as NCURSES_ACS names it) where that has the glyph or its single-line form, else a
// printable ASCII character.
struct StandIn {
  // The code page 437 byte this entry stands in for. It is also the index the entry is filed under
  // in kStandInOf, so the order of the list does not matter.
  std::uint8_t byte;
  // A letter here is only a request: MakeGlyphTable uses it when the terminal's own pairs map it
  // to a character, and takes `ascii` otherwise. With 0 it goes straight to `ascii`.
  char line_drawing = 0;  // none
  // The last resort, needed in every entry because no locale or terminal is certain to offer
  // anything better. The assertions below hold it to printable ASCII, so it takes one byte and one
  // cell.
  char ascii;
};

// Every byte that is not printable ASCII and not an accented letter; 0x20-0x7E are their own,
// and an accented letter stands in as the letter without its accent (cp437::BaseLetter).
constexpr StandIn kStandIns[] = {
    {.byte = 0x00, .ascii = ' '},                       // blank
    {.byte = 0x01, .ascii = 'o'},                       // ☺
    {.byte = 0x02, .ascii = 'o'},                       // ☻
    {.byte = 0x03, .ascii = '*'},                       // ♥
    {.byte = 0x04, .line_drawing = '`', .ascii = '*'},  // ♦
    {.byte = 0x05, .ascii = '*'},                       // ♣
    {.byte = 0x06, .ascii = '*'},                       // ♠
    {.byte = 0x07, .line_drawing = '~', .ascii = '.'},  // •
    {.byte = 0x08, .ascii = 'o'},                       // ◘
    {.byte = 0x09, .ascii = 'o'},                       // ○
    {.byte = 0x0A, .ascii = 'o'},                       // ◙
    {.byte = 0x0B, .ascii = 'm'},                       // ♂
    {.byte = 0x0C, .ascii = 'f'},                       // ♀
    {.byte = 0x0D, .ascii = 'd'},                       // ♪
    {.byte = 0x0E, .ascii = 'd'},                       // ♫
    {.byte = 0x0F, .ascii = '*'},                       // ☼
    {.byte = 0x10, .ascii = '>'},                       // ►
    {.byte = 0x11, .ascii = '<'},                       // ◄
    {.byte = 0x12, .ascii = '|'},                       // ↕
    {.byte = 0x13, .ascii = '!'},                       // ‼
    {.byte = 0x14, .ascii = 'P'},                       // ¶
    {.byte = 0x15, .ascii = 'S'},                       // §
    {.byte = 0x16, .ascii = '-'},                       // ▬
    {.byte = 0x17, .ascii = '|'},                       // ↨
    {.byte = 0x18, .line_drawing = '-', .ascii = '^'},  // ↑
    {.byte = 0x19, .line_drawing = '.', .ascii = 'v'},  // ↓
    {.byte = 0x1A, .line_drawing = '+', .ascii = '>'},  // →
    {.byte = 0x1B, .line_drawing = ',', .ascii = '<'},  // ←
    {.byte = 0x1C, .ascii = 'L'},                       // ∟
    {.byte = 0x1D, .ascii = '-'},                       // ↔
    {.byte = 0x1E, .ascii = '^'},                       // ▲
    {.byte = 0x1F, .ascii = 'v'},                       // ▼
    {.byte = 0x7F, .ascii = '^'},                       // ⌂
    {.byte = 0x9B, .ascii = 'c'},                       // ¢
    {.byte = 0x9C, .line_drawing = '}', .ascii = 'L'},  // £
    {.byte = 0x9D, .ascii = 'Y'},                       // ¥
    {.byte = 0x9E, .ascii = 'P'},                       // ₧
    {.byte = 0x9F, .ascii = 'f'},                       // ƒ
    {.byte = 0xA6, .ascii = 'a'},                       // ª
    {.byte = 0xA7, .ascii = 'o'},                       // º
    {.byte = 0xA8, .ascii = '?'},                       // ¿
    {.byte = 0xA9, .ascii = '-'},                       // ⌐
    {.byte = 0xAA, .ascii = '-'},                       // ¬
    {.byte = 0xAB, .ascii = '2'},                       // ½
    {.byte = 0xAC, .ascii = '4'},                       // ¼
    {.byte = 0xAD, .ascii = '!'},                       // ¡
    {.byte = 0xAE, .ascii = '<'},                       // «
    {.byte = 0xAF, .ascii = '>'},                       // »
    {.byte = 0xB0, .line_drawing = 'a', .ascii = '#'},  // ░
    {.byte = 0xB1, .line_drawing = 'a', .ascii = '#'},  // ▒
    {.byte = 0xB2, .line_drawing = 'a', .ascii = '#'},  // ▓
    {.byte = 0xB3, .line_drawing = 'x', .ascii = '|'},  // │
    {.byte = 0xB4, .line_drawing = 'u', .ascii = '+'},  // ┤
    {.byte = 0xB5, .line_drawing = 'u', .ascii = '+'},  // ╡
    {.byte = 0xB6, .line_drawing = 'u', .ascii = '+'},  // ╢
    {.byte = 0xB7, .line_drawing = 'k', .ascii = '+'},  // ╖
    {.byte = 0xB8, .line_drawing = 'k', .ascii = '+'},  // ╕
    {.byte = 0xB9, .line_drawing = 'u', .ascii = '+'},  // ╣
    {.byte = 0xBA, .line_drawing = 'x', .ascii = '|'},  // ║
    {.byte = 0xBB, .line_drawing = 'k', .ascii = '+'},  // ╗
    {.byte = 0xBC, .line_drawing = 'j', .ascii = '+'},  // ╝
    {.byte = 0xBD, .line_drawing = 'j', .ascii = '+'},  // ╜
    {.byte = 0xBE, .line_drawing = 'j', .ascii = '+'},  // ╛
    {.byte = 0xBF, .line_drawing = 'k', .ascii = '+'},  // ┐
    {.byte = 0xC0, .line_drawing = 'm', .ascii = '+'},  // └
    {.byte = 0xC1, .line_drawing = 'v', .ascii = '+'},  // ┴
    {.byte = 0xC2, .line_drawing = 'w', .ascii = '+'},  // ┬
    {.byte = 0xC3, .line_drawing = 't', .ascii = '+'},  // ├
    {.byte = 0xC4, .line_drawing = 'q', .ascii = '-'},  // ─
    {.byte = 0xC5, .line_drawing = 'n', .ascii = '+'},  // ┼
    {.byte = 0xC6, .line_drawing = 't', .ascii = '+'},  // ╞
    {.byte = 0xC7, .line_drawing = 't', .ascii = '+'},  // ╟
    {.byte = 0xC8, .line_drawing = 'm', .ascii = '+'},  // ╚
    {.byte = 0xC9, .line_drawing = 'l', .ascii = '+'},  // ╔
    {.byte = 0xCA, .line_drawing = 'v', .ascii = '+'},  // ╩
    {.byte = 0xCB, .line_drawing = 'w', .ascii = '+'},  // ╦
    {.byte = 0xCC, .line_drawing = 't', .ascii = '+'},  // ╠
    {.byte = 0xCD, .line_drawing = 'q', .ascii = '='},  // ═
    {.byte = 0xCE, .line_drawing = 'n', .ascii = '+'},  // ╬
    {.byte = 0xCF, .line_drawing = 'v', .ascii = '+'},  // ╧
    {.byte = 0xD0, .line_drawing = 'v', .ascii = '+'},  // ╨
    {.byte = 0xD1, .line_drawing = 'w', .ascii = '+'},  // ╤
    {.byte = 0xD2, .line_drawing = 'w', .ascii = '+'},  // ╥
    {.byte = 0xD3, .line_drawing = 'm', .ascii = '+'},  // ╙
    {.byte = 0xD4, .line_drawing = 'm', .ascii = '+'},  // ╘
    {.byte = 0xD5, .line_drawing = 'l', .ascii = '+'},  // ╒
    {.byte = 0xD6, .line_drawing = 'l', .ascii = '+'},  // ╓
    {.byte = 0xD7, .line_drawing = 'n', .ascii = '+'},  // ╫
    {.byte = 0xD8, .line_drawing = 'n', .ascii = '+'},  // ╪
    {.byte = 0xD9, .line_drawing = 'j', .ascii = '+'},  // ┘
    {.byte = 0xDA, .line_drawing = 'l', .ascii = '+'},  // ┌
    {.byte = 0xDB, .line_drawing = '0', .ascii = '#'},  // █
    {.byte = 0xDC, .ascii = '#'},                       // ▄
    {.byte = 0xDD, .ascii = '#'},                       // ▌
    {.byte = 0xDE, .ascii = '#'},                       // ▐
    {.byte = 0xDF, .ascii = '#'},                       // ▀
    {.byte = 0xE0, .ascii = 'a'},                       // α
    {.byte = 0xE1, .ascii = 'B'},                       // ß
    {.byte = 0xE2, .ascii = 'G'},                       // Γ
    {.byte = 0xE3, .line_drawing = '{', .ascii = 'p'},  // π
    {.byte = 0xE4, .ascii = 'S'},                       // Σ
    {.byte = 0xE5, .ascii = 's'},                       // σ
    {.byte = 0xE6, .ascii = 'u'},                       // µ
    {.byte = 0xE7, .ascii = 't'},                       // τ
    {.byte = 0xE8, .ascii = 'F'},                       // Φ
    {.byte = 0xE9, .ascii = 'T'},                       // Θ
    {.byte = 0xEA, .ascii = 'O'},                       // Ω
    {.byte = 0xEB, .ascii = 'd'},                       // δ
    {.byte = 0xEC, .ascii = '8'},                       // ∞
    {.byte = 0xED, .ascii = 'f'},                       // φ
    {.byte = 0xEE, .ascii = 'e'},                       // ε
    {.byte = 0xEF, .ascii = 'n'},                       // ∩
    {.byte = 0xF0, .ascii = '='},                       // ≡
    {.byte = 0xF1, .line_drawing = 'g', .ascii = '+'},  // ±
    {.byte = 0xF2, .line_drawing = 'z', .ascii = '>'},  // ≥
    {.byte = 0xF3, .line_drawing = 'y', .ascii = '<'},  // ≤
    {.byte = 0xF4, .ascii = '('},                       // ⌠
    {.byte = 0xF5, .ascii = ')'},                       // ⌡
    {.byte = 0xF6, .ascii = '/'},                       // ÷
    {.byte = 0xF7, .ascii = '~'},                       // ≈
    {.byte = 0xF8, .line_drawing = 'f', .ascii = 'o'},  // °
    {.byte = 0xF9, .line_drawing = '~', .ascii = '.'},  // ∙
    {.byte = 0xFA, .ascii = '.'},                       // ·
    {.byte = 0xFB, .ascii = 'v'},                       // √
    {.byte = 0xFC, .ascii = 'n'},                       // ⁿ
    {.byte = 0xFD, .ascii = '2'},                       // ²
    {.byte = 0xFE, .line_drawing = '0', .ascii = '#'},  // ■
    {.byte = 0xFF, .ascii = ' '},                       // no-break space
};

// Takes an unsigned char so that bytes from 0x80 up compare as large values; a plain char may be
// signed, hence the cast where `ascii` is checked. The blank counts as printable, which lets 0x00
// and 0xFF stand in as ' '.
constexpr bool IsPrintableAscii(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

// The stand-in of each byte, found when the program is built.
constexpr std::array<StandIn, 256> kStandInOf = [] {
  // Filled in three passes whose order matters, as each one writes over what the earlier ones
  // left.
  std::array<StandIn, 256> stand_ins{};
  for (std::size_t byte = 0; byte < stand_ins.size(); ++byte) {
    const auto character = static_cast<std::uint8_t>(byte);
    // Every byte first stands for itself. That is the final answer for 0x20-0x7E only; for the
    // rest it is a filler that the next two passes replace.
    stand_ins[byte] = {.byte = character, .ascii = static_cast<char>(character)};
  }
  // Replaces whole entries, so a listed byte gets its line-drawing letter along with its ASCII
  // character.
  for (const StandIn& stand_in : kStandIns) stand_ins[stand_in.byte] = stand_in;
  // Accented letters lie in the upper half of the code page, so the search starts at 0x80.
  // BaseLetter answers 0 for a byte that is none of them, and that entry is left as it is. Only
  // `ascii` changes: 0x82 (é) becomes 'e' and keeps line-drawing letter 0 from the first pass.
  for (std::size_t byte = 0x80; byte < stand_ins.size(); ++byte) {
    if (const char letter = cp437::BaseLetter(static_cast<std::uint8_t>(byte)); letter != 0) {
      stand_ins[byte].ascii = letter;
    }
  }
  return stand_ins;
}();

// 256 bytes less 95 printable ones and 33 accented letters leaves 128 entries. Only the number is
// compared, so each entry must keep a `byte` of its own: a repeated one would replace the earlier
// entry in kStandInOf.
static_assert(std::size(kStandIns) == 256 - 95 - 33,
              "one stand-in for every byte but 0x20-0x7E and the 33 accented letters");
// Checks each entry both ways: its byte must not be printable ASCII, as the entry would then
// replace a character that already stands for itself, and its `ascii` must be.
static_assert([] {
  for (const StandIn& stand_in : kStandIns) {
    if (IsPrintableAscii(stand_in.byte) ||
        !IsPrintableAscii(static_cast<unsigned char>(stand_in.ascii))) {
      return false;
    }
  }
  return true;
}());

// Reads the LC_CTYPE locale in force now, so it means something only after setlocale: a C program
// starts in the "C" locale whatever the environment says. The comparison is exact, case included,
// with the two spellings accepted here.
bool CodesetIsUtf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// The locale's name as the environment asks for it, LC_ALL first.
std::string LocaleAskedFor() {
  // The order is the one setlocale itself follows. A variable set to nothing counts as unset, and
  // the first one with a value decides even if a later one names UTF-8: LC_ALL=C with
  // LANG=it_IT.UTF-8 gives "C".
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// Works on its own copy, which it lower-cases in place, so "it_IT.UTF-8" and "it_IT.utf8" both
// match.
bool NamesUtf8(std::string name) {
  for (char& character : name) {
    // tolower is undefined for negative values other than EOF, and a plain char from 0x80 up may
    // be negative; hence the cast to unsigned char first.
    character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  }
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// `glyph` in the locale's character set, where the locale has it as a printable character one
// cell wide.
std::optional<std::string> InLocale(char32_t glyph) {
  // Relies on wchar_t holding Unicode code points, as it does in glibc.
  const auto wide = static_cast<wchar_t>(glyph);
  if (wcwidth(wide) != 1) return std::nullopt;
  char bytes[MB_LEN_MAX];
  // A zeroed state starts each conversion afresh, so no glyph depends on the one converted before
  // it.
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, wide, &state);
  if (length == static_cast<std::size_t>(-1)) return std::nullopt;
  // wcrtomb adds no terminating zero after a character, so the length has to be passed along.
  return std::string(bytes, length);
}

// The terminal's character for each letter of its line-drawing set; 0 where it has none.
std::array<char, 128> LineDrawingCharacters(std::string_view pairs) {
  // `pairs` alternates a letter and the terminal's character for it: "qAxB" sets 'q' to 'A' and
  // 'x' to 'B'. Letters not named keep 0, and of a letter named twice the last pair stays.
  std::array<char, 128> characters{};
  // Testing i + 1 ignores an odd last byte and also copes with empty `pairs`, where size() - 1
  // would wrap round to a huge number.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    // Letters from 0x80 up would index past the array and are skipped.
    if (letter < characters.size()) characters[letter] = pairs[i + 1];
  }
  return characters;
}

}  // namespace

// Sets LC_CTYPE for the whole process. It has to run before MakeGlyphTable with kLocale, and
// before KeyDecoder reads characters, since wcwidth, wcrtomb and mbrtowc all follow that locale.
GlyphSet PrepareLocale() {
  // A UTF-8 locale that is not installed still says what the terminal speaks.
  if (std::setlocale(LC_CTYPE, "") == nullptr && NamesUtf8(LocaleAskedFor())) {
    // Reached only when setlocale refused the environment's locale, which leaves the former one in
    // force. The result is not tested here: if this locale is missing too, the codeset check below
    // sees what is really in force and answers kLocale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  return CodesetIsUtf8() ? GlyphSet::kUnicode : GlyphSet::kLocale;
}

// Each byte takes the first form that is available: UTF-8 for kUnicode; otherwise the locale's own
// character, then the terminal's line-drawing character, then ASCII.
GlyphTable MakeGlyphTable(GlyphSet glyphs, std::string_view line_drawing_pairs) {
  const std::array<char, 128> line_drawing = LineDrawingCharacters(line_drawing_pairs);
  GlyphTable table;
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const char32_t glyph = cp437::kGlyphs[byte];
    if (glyphs == GlyphSet::kUnicode) {
      // The UTF-8 is written without asking the locale, so `glyphs` must be kUnicode only where
      // the terminal's output is UTF-8.
      cp437::AppendUtf8(table[byte].bytes, glyph);
      continue;
    }
    if (std::optional<std::string> bytes = InLocale(glyph)) {
      table[byte].bytes = std::move(*bytes);
      continue;
    }
    const StandIn& stand_in = kStandInOf[byte];
    const char drawn = line_drawing[static_cast<unsigned char>(stand_in.line_drawing)];
    if (stand_in.line_drawing != 0 && drawn != 0) {
      // The flag must go with the byte, which has its meaning only in the line-drawing set. For
      // 0xC9 (╔) the pair "lA" gives "A" with the flag set; with no pair for 'l' the cell shows
      // '+' instead.
      table[byte] = {.bytes = std::string(1, drawn), .line_drawing = true};
    } else {
      table[byte].bytes = std::string(1, stand_in.ascii);
    }
  }
  return table;
}

}  // namespace verdure::terminal
