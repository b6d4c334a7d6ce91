// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437: the glyph table, its reverse, and the compile-time literals.
#include <gtest/gtest.h>

#include <set>

#include "console/cp437.hpp"
#include "console/text.hpp"
#include "console/utf8.hpp"

namespace verdure::cp437 {
namespace {

// Checks the code page 437 conversions from both ends, table against reverse lookup and literals
// against expected bytes. Whole strings then go from UTF-8 to bytes and back. A decoding that
// fails has to give the offset where the trouble starts, and the decoder for single UTF-8
// characters is tried on well-formed and malformed sequences. The tests share no state and can run
// in any order.
TEST(Cp437, EveryByteButTheBlanksHasItsOwnGlyph) {
  std::set<char32_t> glyphs(kGlyphs.begin(), kGlyphs.end());
  // 0x00 and 0x20 are both a blank; every other byte is distinct.
  EXPECT_EQ(glyphs.size(), 255u);
  // Byte 0 is left out because its glyph is the blank, which is below 0x80. The other control
  // bytes and 0x7F must show a graphic character and not their ASCII control code.
  for (std::size_t byte = 1; byte < 256; ++byte) {
    if (byte < 0x20 || byte == 0x7F) {
      EXPECT_GE(kGlyphs[byte], 0x80u) << byte;
    }
  }
}

TEST(Cp437, GlyphsMapBackToTheirBytes) {
  for (std::size_t byte = 0x80; byte < 256; ++byte) {
    EXPECT_EQ(FromUnicode(kGlyphs[byte]), byte);
  }
  EXPECT_EQ(FromUnicode(U'☺'), 0x01);
  EXPECT_EQ(FromUnicode(U'⌂'), 0x7F);
  // The control code itself is accepted as well as the glyph: kGlyphs[0x1B] is at least 0x80, yet
  // U+001B also maps to 0x1B.
  EXPECT_EQ(FromUnicode(U'\x1B'), 0x1B);
  EXPECT_EQ(FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(FromUnicode(U'“'), std::nullopt);
}

TEST(Cp437, LiteralsAreConvertedAtCompileTime) {
  static_assert("Proprietà"_cp437 == std::string_view("Propriet\x85"));
  static_assert("╔═╗║"_cp437 == std::string_view("\xC9\xCD\xBB\xBA"));
  static_assert("àèéìòù"_cp437.size() == 6);
  SUCCEED();
}

TEST(Cp437, Utf8RoundTripsAndReportsTheFirstBadCharacter) {
  const std::string text = "Acidità  del sangue ░▒▓";
  const Utf8Decoding decoded = FromUtf8(text);
  ASSERT_FALSE(decoded.bad_at);
  EXPECT_EQ(ToUtf8(decoded.bytes), text);
  // The offset counts bytes from 0, so the two bytes before the euro sign put it at 2.
  EXPECT_EQ(FromUtf8("ab€c").bad_at, 2u);
  EXPECT_EQ(FromUtf8("ab\xC3").bad_at, 2u);     // cut in the middle of a character
  EXPECT_EQ(FromUtf8("a\xC0\xA0").bad_at, 1u);  // an overlong blank
}

TEST(Utf8, DecodesOnlyWellFormedCharacters) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::optional<utf8::Character> decoded;
  };
  const Case cases[] = {
      {"ASCII", "a", utf8::Character{U'a', 1}},
      {"two bytes", "\xC3\xA0", utf8::Character{U'à', 2}},
      {"three bytes", "\xE2\x95\x94", utf8::Character{U'╔', 3}},
      {"four bytes", "\xF0\x9F\x98\x80", utf8::Character{U'\U0001F600', 4}},
      {"the last code point", "\xF4\x8F\xBF\xBF", utf8::Character{U'\U0010FFFF', 4}},
      {"a continuation byte first", "\x80", std::nullopt},
      {"cut short", "\xE2\x95", std::nullopt},
      {"a lead byte where a continuation belongs", "\xC3\xC3", std::nullopt},
      {"overlong in two bytes", "\xC0\xAF", std::nullopt},
      {"overlong in three bytes", "\xE0\x80\xAF", std::nullopt},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", std::nullopt},
      {"the first surrogate", "\xED\xA0\x80", std::nullopt},
      {"the last surrogate", "\xED\xBF\xBF", std::nullopt},
      {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"no UTF-8 lead byte", "\xFF", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto decoded = utf8::DecodeAt(c.bytes, 0);
    // Both sides must agree on having a value before either is dereferenced below.
    ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << c.name;
    if (!decoded) continue;
    EXPECT_EQ(decoded->code_point, c.decoded->code_point) << c.name;
    EXPECT_EQ(decoded->length, c.decoded->length) << c.name;
  }
  // Fails the build if DecodeAt can no longer run in a constant expression.
  static_assert(utf8::DecodeAt("\xC3\xA0", 0)->code_point == U'à');
}

}  // namespace
}  // namespace verdure::cp437
