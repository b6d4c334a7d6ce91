// Code page 437: the glyph table, its reverse, and the compile-time literals.
#include <gtest/gtest.h>

#include <set>

#include "console/cp437.hpp"
#include "console/text.hpp"

namespace verdure::cp437 {
namespace {

TEST(Cp437, EveryByteButTheBlanksHasItsOwnGlyph) {
  std::set<char32_t> glyphs(kGlyphs.begin(), kGlyphs.end());
  // 0x00 and 0x20 are both a blank; every other byte is distinct.
  EXPECT_EQ(glyphs.size(), 255u);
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
  EXPECT_EQ(FromUtf8("ab€c").bad_at, 2u);
  EXPECT_EQ(FromUtf8("ab\xC3").bad_at, 2u);  // cut in the middle of a character
}

}  // namespace
}  // namespace verdure::cp437
