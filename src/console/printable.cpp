// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/printable.hpp"

#include <cstdint>
#include <cstdio>

#include "console/utf8.hpp"

namespace verdure::console {
namespace {

// The C0 and C1 controls (U+0080-U+009F, the CSI U+009B among them), DEL, and the marks that
// change the direction of the text after them: embeddings, overrides and isolates.
bool ActsOnTerminal(char32_t character) {
  return character < 0x20 || character == 0x7F || (character >= 0x80 && character <= 0x9F) ||
         (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}

}  // namespace

std::string Printable(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t offset = 0; offset < utf8.size();) {
    const auto character = utf8::DecodeAt(utf8, offset);
    char escape[16];
    if (!character) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<std::uint8_t>(utf8[offset]));
      shown += escape;
      ++offset;
      continue;
    }
    if (ActsOnTerminal(character->code_point)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character->code_point));
      shown += escape;
    } else {
      shown.append(utf8, offset, character->length);
    }
    offset += character->length;
  }
  return shown;
}

}  // namespace verdure::console
