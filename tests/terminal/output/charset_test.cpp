// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes each code page 437 glyph is sent as: UTF-8 in a UTF-8 locale; in any other the
// locale's own character, the terminal's line-drawing set, or an ASCII stand-in.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/cp437.hpp"
#include "terminal/output/charset.hpp"

namespace verdure::terminal {
namespace {

// xterm's line-drawing set: every letter but the arrows, the board and the block.
constexpr std::string_view kXtermPairs = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// The locale's character type while it lives; fails the test where it is not installed.
class LocaleInForce {
 public:
  explicit LocaleInForce(const char* name) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    installed_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleInForce() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool installed() const { return installed_; }

 private:
  std::string before_;
  bool installed_ = false;
};

struct GlyphCase {
  std::uint8_t byte;
  const char* bytes;
  bool line_drawing;
};

struct CharsetCase {
  const char* locale;
  std::string_view pairs;  // the terminal's acsc
  std::vector<GlyphCase> glyphs;
};

void PrintTo(const CharsetCase& c, std::ostream* out) {
  *out << c.locale << (c.pairs.empty() ? " without line drawing" : "");
}

class TerminalCharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(TerminalCharsetTest, SendsEachGlyphAsTheLocaleShowsIt) {
  const CharsetCase& c = GetParam();
  const LocaleInForce locale(c.locale);
  ASSERT_TRUE(locale.installed()) << c.locale << " is missing: run scripts/install-test-locales.sh";
  const GlyphTable table = MakeGlyphTable(GlyphSet::kLocale, c.pairs);
  for (const GlyphCase& glyph : c.glyphs) {
    SCOPED_TRACE(testing::Message() << "byte " << int{glyph.byte});
    EXPECT_EQ(table[glyph.byte].bytes, glyph.bytes);
    EXPECT_EQ(table[glyph.byte].line_drawing, glyph.line_drawing);
  }
  // Every byte is one character the locale shows, or one of the line-drawing set.
  const bool latin1 = std::string_view(c.locale).starts_with("it_IT");
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    const std::string& bytes = table[static_cast<std::size_t>(byte)].bytes;
    ASSERT_EQ(bytes.size(), 1u);
    const auto sent = static_cast<unsigned char>(bytes[0]);
    const bool printable = (sent >= 0x20 && sent <= 0x7E) || (latin1 && sent >= 0xA0);
    EXPECT_TRUE(printable) << int{sent};
    if (table[static_cast<std::size_t>(byte)].line_drawing) {
      EXPECT_NE(c.pairs.find(static_cast<char>(sent)), std::string_view::npos);
    }
  }
}

const CharsetCase kCharsets[] = {
    {"C",
     kXtermPairs,
     {
         {'A', "A", false},
         {0x85, "a", false},  // à
         {0x8A, "e", false},  // è
         {0xC9, "l", true},   // ╔: the corner of single lines
         {0xCD, "q", true},   // ═
         {0xBA, "x", true},   // ║
         {0xC5, "n", true},   // ┼
         {0xB0, "a", true},   // ░: the checkerboard
         {0xDB, "#", false},  // █: xterm has no block
         {0xF8, "f", true},   // °
         {0x01, "o", false},  // ☺
         {0x1B, "<", false},  // ←: a control byte, shown as its glyph
         {0x00, " ", false},
         {0xFF, " ", false},  // the no-break space
     }},
    {"C",
     "",
     {
         {0xC9, "+", false},
         {0xCD, "=", false},
         {0xBA, "|", false},
         {0xB0, "#", false},
         {0xF8, "o", false},
     }},
    {"it_IT.ISO-8859-1",
     kXtermPairs,
     {
         {0x85, "\xE0", false},  // à
         {0x8A, "\xE8", false},  // è
         {0x82, "\xE9", false},  // é
         {0x8D, "\xEC", false},  // ì
         {0x95, "\xF2", false},  // ò
         {0x97, "\xF9", false},  // ù
         {0xAE, "\xAB", false},  // «
         {0xAF, "\xBB", false},  // »
         {0xF8, "\xB0", false},  // °
         {0xF1, "\xB1", false},  // ±
         {0xFA, "\xB7", false},  // ·
         {0xFD, "\xB2", false},  // ²
         {0xFF, "\xA0", false},  // the no-break space
         {0x15, "\xA7", false},  // §
         {0xC9, "l", true},      // ╔
         {0xB1, "a", true},      // ▒
         {0xF2, "z", true},      // ≥
         {0xE0, "a", false},     // α
         {0x7F, "^", false},     // ⌂
     }},
};

INSTANTIATE_TEST_SUITE_P(Locales, TerminalCharsetTest, ::testing::ValuesIn(kCharsets));

TEST(TerminalCharset, SendsEveryGlyphAsItsUnicodeCharacterInUtf8) {
  const GlyphTable table = MakeGlyphTable(GlyphSet::kUnicode, kXtermPairs);
  for (int byte = 0; byte < 256; ++byte) {
    std::string utf8;
    cp437::AppendUtf8(utf8, cp437::kGlyphs[static_cast<std::size_t>(byte)]);
    EXPECT_EQ(table[static_cast<std::size_t>(byte)].bytes, utf8) << byte;
    EXPECT_FALSE(table[static_cast<std::size_t>(byte)].line_drawing) << byte;
  }
}

}  // namespace
}  // namespace verdure::terminal
