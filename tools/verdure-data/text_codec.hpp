// SPDX-License-Identifier: GPL-3.0-or-later
// Source texts and the bytes of fields.
//
// A source text is Unicode; each of its characters stands for the one code page 437 byte
// whose glyph it is, so "è" is 0x8A and "☺" is 0x01. The glyph of byte 0 is a blank, which
// already stands for 0x20, so byte 0 is the character U+0000 (written "\u0000" in TOML).
// Every other control character is refused: a tab or a line end in a text is a slip, and
// the bytes 0x01-0x1F and 0x7F are written as their glyphs. Each byte thus has exactly one
// character and a text of bytes always survives the way to its source and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verdure::datatool {

// A character of a source text that stands for no byte.
struct TextFault {
  std::size_t position;  // 1-based, in characters
  char32_t character;
};

struct EncodedText {
  std::string bytes;  // CP437; complete only without a fault
  std::optional<TextFault> fault;
};

// The CP437 bytes of a source text (UTF-8); stops at the first character with no byte.
EncodedText EncodeText(std::string_view utf8);

// The source text (UTF-8) of CP437 bytes; EncodeText gives the bytes back.
std::string DecodeText(std::string_view cp437_bytes);

// What a message says of the fault: the character, its code point and its position.
std::string DescribeFault(const TextFault& fault);

}  // namespace verdure::datatool
