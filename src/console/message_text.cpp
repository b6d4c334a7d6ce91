// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/message_text.hpp"

#include <optional>

#include "console/utf8.hpp"

namespace verdure::console {
namespace {

bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
}

}  // namespace

void AppendEscapedByte(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  // High four bits first, so there are two digits even for small values: 9 gives "09".
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0xF]);
}

std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::optional<utf8::Character> character = utf8::DecodeAt(text, offset);
    // A byte that does not decode counts as length 1, so decoding resumes at the very next byte.
    const std::size_t length = character ? character->length : 1;
    // A backslash is escaped too, as "\x5C", so a typed "\x1B" cannot pass for an escape written
    // here.
    if (character && !IsControl(character->code_point) && text[offset] != '\\') {
      escaped.append(text.substr(offset, length));
    } else {
      // Escapes name bytes, not code points: U+009B, encoded as C2 9B, becomes "\xC2\x9B".
      for (std::size_t k = offset; k < offset + length; ++k) {
        AppendEscapedByte(escaped, static_cast<unsigned char>(text[k]));
      }
    }
    offset += length;
  }
  return escaped;
}

}  // namespace verdure::console
