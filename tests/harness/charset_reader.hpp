// SPDX-License-Identifier: GPL-3.0-or-later
// What a terminal that reads a character set other than UTF-8 makes of a program's output: the
// text turned into UTF-8 for the VirtualTerminal, the bytes among it that the character set has
// no printable character for, and which code page 437 glyphs the character set has.
#pragma once

#include <iconv.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verdure::pty {

class CharsetReader {
 public:
  // `charset` as iconv names it ("ISO-8859-1", "ASCII"); empty or "UTF-8": UTF-8, passed on
  // as it is.
  explicit CharsetReader(std::string charset);
  ~CharsetReader();
  CharsetReader(const CharsetReader&) = delete;
  CharsetReader& operator=(const CharsetReader&) = delete;

  bool utf8() const { return utf8_; }
  const std::string& charset() const { return charset_; }

  // The next bytes of the output as UTF-8. A byte the character set cannot show is left out
  // and noted: one it has no character for, a C1 control, DEL.
  std::string ToUtf8(std::string_view bytes);
  // How many bytes were left out so far, and the first of them in hexadecimal ("80 9B").
  std::size_t unshowable_count() const { return unshowable_count_; }
  const std::string& unshowable() const { return unshowable_; }

  // Whether the character set has the glyph of code page 437 byte `byte`.
  bool HasGlyph(std::uint8_t byte) const { return has_glyph_[byte]; }

 private:
  void NoteUnshowable(unsigned char byte);

  std::string charset_;
  bool utf8_;
  iconv_t converter_{};
  std::array<bool, 256> has_glyph_{};
  std::size_t unshowable_count_ = 0;
  std::string unshowable_;
};

// Whether the locale `name` is installed (scripts/install-test-locales.sh makes those the
// tests use).
bool LocaleInstalled(const char* name);

// Whether `character` is one of the terminal's line-drawing set (DEC special graphics), as the
// VirtualTerminal shows them.
bool IsLineDrawing(char32_t character);

}  // namespace verdure::pty
