// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/argument_text.hpp"

#include <cwchar>

#include "console/cp437.hpp"
#include "console/text_folding.hpp"
#include "console/utf8.hpp"

namespace verdure::lines {
namespace {

// The characters of `argument` in the locale's multibyte character set.
std::optional<std::u32string> InLocale(std::string_view argument) {
  // Turns a command-line argument into page 437 bytes and a folded copy for searching.
  // ReadArgument tries InLocale first and InUtf8 only if that refuses the bytes, then maps the
  // characters one by one, so both texts have the same length and matching positions. InLocale
  // depends on the program's current LC_CTYPE locale, which must be set before the call. WordsOf
  // splits folded text at blanks.
  std::u32string characters;
  std::mbstate_t state{};
  std::size_t offset = 0;
  while (offset < argument.size()) {
    wchar_t wide = 0;
    const std::size_t length =
        std::mbrtowc(&wide, argument.data() + offset, argument.size() - offset, &state);
    // -1 is an invalid sequence and -2 one cut short; as all the remaining bytes were passed, no
    // more can complete it.
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      return std::nullopt;
    }
    characters.push_back(static_cast<char32_t>(wide));
    offset += length == 0 ? 1 : length;  // a byte 0 cannot be in an argument, but stay safe
  }
  return characters;
}

std::optional<std::u32string> InUtf8(std::string_view argument) {
  std::u32string characters;
  for (std::size_t offset = 0; offset < argument.size();) {
    const std::optional<utf8::Character> character = utf8::DecodeAt(argument, offset);
    if (!character) return std::nullopt;
    characters.push_back(character->code_point);
    offset += character->length;
  }
  return characters;
}

bool IsWordCharacter(char folded) {
  // kNoMatch counts as part of a word: it spoils the word it stands in instead of splitting it
  // into two that could match.
  return folded != ' ';
}

}  // namespace

std::optional<ArgumentText> ReadArgument(std::string_view argument) {
  std::optional<std::u32string> characters = InLocale(argument);
  if (!characters) characters = InUtf8(argument);
  if (!characters) return std::nullopt;
  ArgumentText text;
  for (const char32_t character : *characters) {
    const std::optional<std::uint8_t> byte = cp437::FromUnicode(character);
    // A euro sign, which the page lacks, adds '?' here and kNoMatch to the folded text.
    text.cp437.push_back(byte ? static_cast<char>(*byte) : '?');
    text.folded.push_back(byte ? cp437::kSearchFolding[*byte] : kNoMatch);
  }
  return text;
}

std::vector<std::string> WordsOf(std::string_view folded) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < folded.size()) {
    if (!IsWordCharacter(folded[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < folded.size() && IsWordCharacter(folded[end])) ++end;
    // A run of blanks yields no empty word: "modo  di" gives "modo" and "di".
    words.emplace_back(folded.substr(start, end - start));
    start = end;
  }
  return words;
}

}  // namespace verdure::lines
