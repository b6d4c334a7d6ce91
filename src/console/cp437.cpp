#include "console/cp437.hpp"

namespace verdure::cp437 {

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

Utf8Decoding FromUtf8(std::string_view utf8) {
  Utf8Decoding result;
  std::size_t index = 0;
  for (std::size_t i = 0; i < utf8.size(); ++index) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length == 0 || i + length > utf8.size()) {
      result.bad_at = index;
      return result;
    }
    auto code_point = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + k]);
      if (next >> 6 != 0x2) {
        result.bad_at = index;
        return result;
      }
      code_point = (code_point << 6) | (next & 0x3F);
    }
    const auto byte = FromUnicode(code_point);
    if (!byte) {
      result.bad_at = index;
      return result;
    }
    result.bytes.push_back(static_cast<char>(*byte));
    i += length;
  }
  return result;
}

}  // namespace verdure::cp437
