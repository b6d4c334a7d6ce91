// SPDX-License-Identifier: GPL-3.0-or-later
// The search: the records that hold every word of a query, in any of their texts, a word
// matching where a word of the text starts, case and accents aside.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lines/data_set.hpp"
#include "lines/word_match.hpp"

namespace verdure::lines {

struct LineHit {
  std::size_t line;  // in its text
  std::vector<Span> spans;
};

struct TextHit {
  std::size_t text;  // in its record
  std::vector<LineHit> lines;
};

struct RecordHit {
  const Record* record;
  std::vector<TextHit> texts;  // the texts that hold a word, in reading order
};

// The records of `data` that hold all of `words` (folded, at least one), in the data's order.
std::vector<RecordHit> Search(const DataSet& data, const std::vector<std::string>& words);

}  // namespace verdure::lines
