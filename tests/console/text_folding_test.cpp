// SPDX-License-Identifier: GPL-3.0-or-later
// Text folded for searching: case and accents dropped byte by byte, whatever the text's
// length and wherever a byte stands in it.
#include "console/text_folding.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/text.hpp"

namespace verdure::cp437 {
namespace {

TEST(TextFolding, DropsCaseAndAccentsAndBlanksTheRest) {
  struct Case {
    std::string_view text;  // code page 437
    std::string_view folded;
  };
  const Case kCases[] = {
      {"Proprietà"_cp437, "proprieta"},
      {"CAVOLO e Cavolfiore"_cp437, "cavolo e cavolfiore"},
      {"É così: ÜBER, ñandù, Ça"_cp437, "e cosi  uber  nandu  ca"},
      {"B12, 1-2 g/dì."_cp437, "b12  1 2 g di "},
      // Symbols, line ends and byte 0 part words.
      {std::string_view("a\r\nb\0c\x01\xB3\xE1", 9), "a  b c   "},
  };
  for (const Case& c : kCases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.folded;
}

TEST(TextFolding, EveryByteFoldsAsItsTableSaysAtEveryPlace) {
  // The folding goes sixteen bytes at a time and then byte by byte: each byte is tried at
  // every place of a text longer than two such blocks.
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t at = 0; at < 40; ++at) {
      std::string text(40, 'x');
      text[at] = static_cast<char>(byte);
      const std::string folded = FoldForSearch(text);
      ASSERT_EQ(folded[at], kSearchFolding[static_cast<std::size_t>(byte)])
          << "byte " << byte << " at " << at;
      // The bytes around it fold as themselves, untouched by its block.
      for (std::size_t other = 0; other < text.size(); ++other) {
        if (other != at) {
          ASSERT_EQ(folded[other], 'x') << "byte " << byte << " at " << at;
        }
      }
    }
  }
}

TEST(TextFolding, TheAccentedLettersHaveTheirLettersAndNothingElseHasOne) {
  struct Letter {
    std::string_view glyph;
    char base;
  };
  const Letter kLetters[] = {{"à"_cp437, 'a'}, {"è"_cp437, 'e'}, {"é"_cp437, 'e'},
                             {"ì"_cp437, 'i'}, {"ò"_cp437, 'o'}, {"ù"_cp437, 'u'},
                             {"É"_cp437, 'E'}, {"Ç"_cp437, 'C'}, {"ñ"_cp437, 'n'},
                             {"Ñ"_cp437, 'N'}, {"æ"_cp437, 'a'}, {"ÿ"_cp437, 'y'}};
  for (const Letter& letter : kLetters) {
    EXPECT_EQ(BaseLetter(static_cast<std::uint8_t>(letter.glyph[0])), letter.base) << letter.base;
  }
  int with_base = 0;
  for (int byte = 0; byte < 256; ++byte)
    with_base += BaseLetter(static_cast<std::uint8_t>(byte)) != 0;
  EXPECT_EQ(with_base, 33);  // ASCII, the symbols, ß and the Greek letters have none
}

}  // namespace
}  // namespace verdure::cp437
