// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/word_match.hpp"

#include <algorithm>

namespace verdure::lines {
namespace {

// The test for 0 comes first, so the byte before the text is never read.
bool StartsWord(std::string_view folded, std::size_t at) {
  return at == 0 || folded[at - 1] == ' ';
}

// True when `word` starts a word of one field.
bool FieldsHold(std::string_view folded, std::span<const std::size_t> field_ends,
                std::string_view word) {
  // Matches come in rising order, so the field only ever moves forward. Fields lie back to back
  // with no separator: with ends {4, 9}, "favaverde" holds "fava" and "verde", and a match at 4
  // starts the second field. "favaverde" itself is refused, as it runs past the end at 4.
  std::size_t field = 0;  // the field `at` lies in
  std::size_t field_start = 0;
  for (std::size_t at = folded.find(word); at != std::string_view::npos;
       at = folded.find(word, at + 1)) {
    while (field < field_ends.size() && field_ends[field] <= at) field_start = field_ends[field++];
    if (field == field_ends.size()) return false;
    const bool starts = at == field_start || folded[at - 1] == ' ';
    if (starts && at + word.size() <= field_ends[field]) return true;
  }
  return false;
}

}  // namespace

bool HoldsWord(std::string_view folded, std::string_view word) {
  for (std::size_t at = folded.find(word); at != std::string_view::npos;
       at = folded.find(word, at + 1)) {
    // A match inside a word does not end the search: in "cavolo avo", "avo" is passed over at 1
    // and accepted at 7.
    if (StartsWord(folded, at)) return true;
  }
  return false;
}

std::vector<Span> FindWords(std::string_view folded_line, const std::vector<std::string>& words) {
  std::vector<Span> spans;
  for (const std::string& word : words) {
    for (std::size_t at = folded_line.find(word); at != std::string_view::npos;
         at = folded_line.find(word, at + 1)) {
      // The span covers the query's word only: "fav" in "fava" gives [0, 3).
      if (StartsWord(folded_line, at)) spans.push_back({at, at + word.size()});
    }
  }
  // The spans were gathered word by word, and the joining below compares each only with the last
  // one kept.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  std::vector<Span> joined;
  for (const Span& span : spans) {
    if (!joined.empty() && span.begin <= joined.back().end) {
      // The longer end wins: "fava" and "fa" both start at 0 and give the single span [0, 4).
      joined.back().end = std::max(joined.back().end, span.end);
    } else {
      joined.push_back(span);
    }
  }
  return joined;
}

bool FieldsHoldAll(std::string_view folded, std::span<const std::size_t> field_ends,
                   const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return FieldsHold(folded, field_ends, word); });
}

}  // namespace verdure::lines
