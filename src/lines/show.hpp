// SPDX-License-Identifier: GPL-3.0-or-later
// One record found by its name or number, and for a vegetable what else the data says of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lines/data_set.hpp"

namespace verdure::lines {

// The record named `folded_name` (an item name or its record's name, folded) or numbered so in
// `catalogue`; without a catalogue, the vegetables' first, then the other catalogues' in
// order. Nothing when none is.
const Record* FindRecord(const DataSet& data, const std::string& folded_name,
                         const Catalogue* catalogue);

// The names of the records nearest to `folded_name`, within `catalogue` or in all.
std::vector<const Record*> NearestRecords(const DataSet& data, const std::string& folded_name,
                                          const Catalogue* catalogue);

// Where a vegetable is named in the other catalogues.
struct Mentions {
  std::vector<const Record*> preparations;  // its special preparations
  // Characteristics, ailments and elements whose lists of vegetables name it.
  std::vector<const Record*> listed_in;
};

Mentions MentionsOf(const DataSet& data, const Record& vegetable);

}  // namespace verdure::lines
