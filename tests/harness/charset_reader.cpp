// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/charset_reader.hpp"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "console/cp437.hpp"

namespace verdure::pty {
namespace {

// What iconv_open gives when it cannot convert.
iconv_t NoConverter() {
  return reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
}

// What a byte of a single-byte character set converts to, through `converter`; nothing where
// the set has no character for it.
std::optional<std::string> Convert(iconv_t converter, std::string_view bytes) {
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char out[16];
  char* out_end = out;
  std::size_t out_left = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in, &in_left, &out_end, &out_left) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(out, static_cast<std::size_t>(out_end - out));
}

// A character no terminal shows: the C1 controls (U+0080-U+009F) and DEL, in UTF-8.
bool Unshowable(std::string_view utf8) {
  if (utf8 == "\x7f") return true;
  return utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
         static_cast<unsigned char>(utf8[1]) < 0xA0;
}

}  // namespace

CharsetReader::CharsetReader(std::string charset)
    : charset_(std::move(charset)), utf8_(charset_.empty() || charset_ == "UTF-8") {
  if (utf8_) {
    has_glyph_.fill(true);
    return;
  }
  converter_ = iconv_open("UTF-8", charset_.c_str());
  if (converter_ == NoConverter()) throw std::invalid_argument("no character set " + charset_);
  const iconv_t back = iconv_open(charset_.c_str(), "UTF-8");
  for (std::size_t byte = 0; byte < has_glyph_.size(); ++byte) {
    std::string glyph;
    cp437::AppendUtf8(glyph, cp437::kGlyphs[byte]);
    const std::optional<std::string> encoded = Convert(back, glyph);
    has_glyph_[byte] = encoded.has_value() && !Unshowable(glyph) && cp437::kGlyphs[byte] >= 0x20;
  }
  iconv_close(back);
}

CharsetReader::~CharsetReader() {
  if (!utf8()) iconv_close(converter_);
}

std::string CharsetReader::ToUtf8(std::string_view bytes) {
  if (utf8()) return std::string(bytes);
  std::string text;
  // The character sets read here are single-byte ones: each byte on its own.
  for (const char byte : bytes) {
    const std::optional<std::string> character = Convert(converter_, std::string_view(&byte, 1));
    if (!character || Unshowable(*character)) {
      NoteUnshowable(static_cast<unsigned char>(byte));
      continue;
    }
    text += *character;
  }
  return text;
}

void CharsetReader::NoteUnshowable(unsigned char byte) {
  // The first few tell what went wrong.
  constexpr std::size_t kNoted = 16;
  if (++unshowable_count_ > kNoted) return;
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", byte);
  unshowable_ += (unshowable_.empty() ? "" : " ") + std::string(hex);
}

bool LocaleInstalled(const char* name) {
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{});
  if (locale == locale_t{}) return false;
  freelocale(locale);
  return true;
}

bool IsLineDrawing(char32_t character) {
  constexpr std::u32string_view kDecSpecialGraphics = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│⩽⩾π≠£·";
  return kDecSpecialGraphics.find(character) != std::u32string_view::npos;
}

}  // namespace verdure::pty
