// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the command line as the line mode reads them: in the locale's character set
// (UTF-8 is also taken where the locale's own set refuses the bytes), each character as its
// code page 437 byte, and folded for searching.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdure::lines {

struct ArgumentText {
  std::string cp437;   // each character as its byte; '?' for one code page 437 lacks
  std::string folded;  // cp437 folded for searching; kNoMatch for a character it lacks
};

// Stands in the folded text for a character that no data file can hold, so that a word
// with it matches nothing.
inline constexpr char kNoMatch = '\x01';

// Nothing when `argument` is not text in the locale's character set nor UTF-8.
std::optional<ArgumentText> ReadArgument(std::string_view argument);

// The words of a folded text: its runs of letters and digits (and kNoMatch).
std::vector<std::string> WordsOf(std::string_view folded);

}  // namespace verdure::lines
