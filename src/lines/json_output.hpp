// SPDX-License-Identifier: GPL-3.0-or-later
// Records as one UTF-8 JSON array, for other programs: one object a record,
// {"catalogo": "verdure", "numero": 18, "nome": "Fava", "campi": {"Modo di impiego": "..."}},
// a text's lines joined by line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lines/search.hpp"
#include "lines/show.hpp"

namespace verdure::lines {

// A JSON string of code page 437 text, each byte as its glyph.
std::string JsonString(std::string_view cp437);

// The records found, each with the texts that hold a word.
std::string JsonOfHits(const std::vector<RecordHit>& hits);

// One record with all its texts; a vegetable's also with "preparati" (its special
// preparations, as records) and "elencata_in" (the names of the characteristics, ailments
// and elements that list it, by catalogue).
std::string JsonOfRecord(const Record& record, const Mentions* mentions);

}  // namespace verdure::lines
