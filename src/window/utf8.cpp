// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/utf8.hpp"

namespace verdure::window {

// Decodes one character by sorting the lead byte into a length, a smallest permitted value and its
// payload bits, then adding six bits per continuation byte. `at` moves one byte first and past the
// whole sequence only on success. It must be below bytes.size() on entry.
std::optional<char32_t> NextUtf8(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const std::size_t start = at++;
  const std::uint8_t lead = bytes[start];
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t smallest = 0;  // below it the form is overlong
  char32_t character = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    smallest = 0x80;
    character = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    smallest = 0x800;
    character = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    smallest = 0x10000;
    character = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < length; ++i) {
    const std::size_t next = start + 1 + static_cast<std::size_t>(i);
    if (next >= bytes.size() || (bytes[next] & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (bytes[next] & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, and is refused, while E2 82 AC gives 0x20AC and passes.
  if (character < smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;
  }
  at = start + 1 + static_cast<std::size_t>(length);
  return character;
}

}  // namespace verdure::window
