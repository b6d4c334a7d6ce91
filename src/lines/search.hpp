// SPDX-License-Identifier: GPL-3.0-or-later
// The search: the records that hold every word of a query, in any of their texts, a word
// matching where a word of the text starts, case and accents aside.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lines/data_set.hpp"

namespace verdure::lines {

// Where a word of the query was found in a line: bytes [begin, end).
struct Span {
  std::size_t begin;
  std::size_t end;
  bool operator==(const Span&) const = default;
};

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

// Where each of `words` (folded) starts a word of `folded_line`, in order, overlapping
// spans joined.
std::vector<Span> FindWords(std::string_view folded_line, const std::vector<std::string>& words);

// The records of `data` that hold all of `words` (folded, at least one), in the data's order.
std::vector<RecordHit> Search(const DataSet& data, const std::vector<std::string>& words);

}  // namespace verdure::lines
