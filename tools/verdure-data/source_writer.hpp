// Writing the source of a data file's records: what `dump` prints and `build` reads back.
//
// The source is as a person would write it: a [[record]] table for each record, its fields
// in layout order, each text without its filler, the lines of a text up to its last one
// that is not blank. Only an odd record carries `filler`, `unused` or `partial_length`.
#pragma once

#include <span>
#include <string>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/record_text.hpp"

namespace verdure::datatool {

std::string WriteSource(const datafiles::FileLayout& layout, std::span<const RecordText> records);

}  // namespace verdure::datatool
