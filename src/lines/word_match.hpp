// SPDX-License-Identifier: GPL-3.0-or-later
// Where the words of a query start words of a folded text (cp437::FoldForSearch): the one
// matching rule of the search, for the lines of a record and for a record's raw fields alike.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verdure::lines {

// Where a word of the query was found in a line: bytes [begin, end).
struct Span {
  std::size_t begin;
  std::size_t end;
  bool operator==(const Span&) const = default;
};

// True when `word` starts a word somewhere in `folded`.
bool HoldsWord(std::string_view folded, std::string_view word);

// Where each of `words` starts a word of `folded_line`, in order, overlapping spans joined.
std::vector<Span> FindWords(std::string_view folded_line, const std::vector<std::string>& words);

// True when each of `words` starts a word that lies within one field of `folded`, the fields
// ending at `field_ends` (in order; the last is the size of `folded`).
bool FieldsHoldAll(std::string_view folded, std::span<const std::size_t> field_ends,
                   const std::vector<std::string>& words);

}  // namespace verdure::lines
