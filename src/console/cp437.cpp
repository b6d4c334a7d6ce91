// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.hpp"

#include "console/utf8.hpp"

namespace verdure::cp437 {

// Converts between CP437 bytes and UTF-8 text through the glyph table. Encoding picks one to four
// bytes by the size of the code point: U+00E9 becomes C3 A9. ToUtf8 calls this for each byte,
// while FromUtf8 goes the other way and can fail.
void AppendUtf8(std::string& out, char32_t code_point) {
  auto put = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

std::string ToUtf8(std::string_view cp437_text) {
  std::string out;
  out.reserve(cp437_text.size() * 2);
  for (char byte : cp437_text) AppendUtf8(out, kGlyphs[static_cast<std::uint8_t>(byte)]);
  return out;
}

Utf8Decoding FromUtf8(std::string_view text) {
  Utf8Decoding result;
  std::size_t index = 0;
  // Here i counts bytes and index counts characters. In "é" followed by a character without a
  // CP437 byte, the failure is at i = 2 but bad_at is 1, and the bytes decoded before it are kept.
  for (std::size_t i = 0; i < text.size(); ++index) {
    const auto character = utf8::DecodeAt(text, i);
    const auto byte = character ? FromUnicode(character->code_point) : std::nullopt;
    if (!byte) {
      result.bad_at = index;
      return result;
    }
    result.bytes.push_back(static_cast<char>(*byte));
    i += character->length;
  }
  return result;
}

}  // namespace verdure::cp437
