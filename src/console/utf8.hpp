// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 decoding, one character at a time: the one step under the compile-time text
// literals, the run-time conversion to code page 437 and the data tool's source texts.
//
// Only well-formed UTF-8 decodes: a continuation byte where a character should start, a
// sequence cut short, an overlong form (a character written in more bytes than it needs),
// a surrogate (U+D800-U+DFFF) and anything past U+10FFFF are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace verdure::utf8 {

struct Character {
  char32_t code_point;
  std::size_t length;  // bytes, 1-4
};

// The character that starts at `text[offset]`; nothing when the bytes there are not
// well-formed UTF-8.
constexpr std::optional<Character> DecodeAt(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<std::uint8_t>(text[offset]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || length > text.size() - offset) return std::nullopt;
  char32_t code_point = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[offset + k]);
    if ((next >> 6) != 0x2) return std::nullopt;
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  // The smallest code point that needs each length: below it the form is overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallest[length] || code_point > 0x10FFFF) return std::nullopt;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return std::nullopt;
  return Character{code_point, length};
}

}  // namespace verdure::utf8
