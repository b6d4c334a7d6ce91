// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/text_codec.hpp"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

namespace verdure::datatool {
namespace {

// Converts between UTF-8 source text and code page 437 bytes, one character to one byte.
// EncodeText takes each character through NextCharacter and ByteOf and stops at the first without
// a byte, leaving a TextFault that DescribeFault words as a message. DecodeText goes back through
// the glyph table, with byte 0 handled apart in both directions.
constexpr char32_t kZeroByteCharacter = U'\0';
constexpr char32_t kReplacementCharacter = U'\uFFFD';  // has no CP437 byte

bool IsControlCharacter(char32_t character) {
  return character < 0x20 || character == 0x7F;
}

// The code point that starts at `text[offset]` and its length in bytes. A malformed
// sequence counts as one character U+FFFD, which no byte stands for.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view text, std::size_t offset) {
  const auto character = utf8::DecodeAt(text, offset);
  if (!character) return {kReplacementCharacter, 1};
  return {character->code_point, character->length};
}

std::optional<std::uint8_t> ByteOf(char32_t character) {
  // Comes before the control check, which would refuse U+0000 for being below 0x20.
  if (character == kZeroByteCharacter) return 0;
  if (IsControlCharacter(character)) return std::nullopt;
  return cp437::FromUnicode(character);
}

// Four or more hexadecimal digits, as in U+20AC.
std::string Hexadecimal(char32_t character) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(character));
  return digits;
}

}  // namespace

EncodedText EncodeText(std::string_view utf8) {
  EncodedText result;
  std::size_t position = 1;
  // offset counts bytes, position characters: in "èé" followed by a tab, the fault is at offset 4
  // but reported at position 3.
  for (std::size_t offset = 0; offset < utf8.size(); ++position) {
    const auto [character, length] = NextCharacter(utf8, offset);
    const auto byte = ByteOf(character);
    if (!byte) {
      result.fault = TextFault{position, character};
      return result;
    }
    result.bytes.push_back(static_cast<char>(*byte));
    offset += length;
  }
  return result;
}

std::string DecodeText(std::string_view cp437_bytes) {
  std::string out;
  out.reserve(cp437_bytes.size() * 2);
  for (char byte : cp437_bytes) {
    const auto value = static_cast<std::uint8_t>(byte);
    // The glyph of byte 0 is a blank, which would encode back as 0x20.
    cp437::AppendUtf8(out, value == 0 ? kZeroByteCharacter : cp437::kGlyphs[value]);
  }
  return out;
}

std::string DescribeFault(const TextFault& fault) {
  const std::string code = "U+" + Hexadecimal(fault.character);
  const std::string at = " at position " + std::to_string(fault.position);
  std::string glyph;
  if (IsControlCharacter(fault.character)) {
    // A control character is at most 0x7F, so its code point can index the table: a tab, U+0009,
    // is shown as the glyph of byte 9.
    cp437::AppendUtf8(glyph, cp437::kGlyphs[fault.character]);
    return "control character " + code + at + " (to store that byte, write its glyph \"" + glyph +
           "\")";
  }
  cp437::AppendUtf8(glyph, fault.character);
  return "character \"" + glyph + "\" (" + code + ")" + at + " is not in code page 437";
}

}  // namespace verdure::datatool
