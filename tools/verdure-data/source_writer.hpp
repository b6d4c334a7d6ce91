// Writing the source of a data file's records: what `dump` prints and `build` reads back.
//
// The source is as a person would write it: a [[record]] table for each record, its fields
// in layout order, each text without its filler, the lines of a text up to its last one
// that is not blank. Only an odd record carries `filler`, `unused` or `partial_length`.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {

// The source of a `layout` file piece by piece: its header, then each record in turn.
class SourceWriter {
 public:
  explicit SourceWriter(const datafiles::FileLayout& layout);

  // "# CARAVER.DAT: 2 records of 125 bytes and an incomplete one of 60 bytes".
  std::string Header(std::size_t whole_records, std::optional<std::size_t> partial_length) const;
  // The [[record]] table of record `number` (1-based), after a blank line.
  std::string Record(const RecordText& record, std::size_t number) const;

 private:
  const datafiles::FileLayout& layout_;
  std::vector<SourceKey> keys_;
};

// The whole source of `records`.
std::string WriteSource(const datafiles::FileLayout& layout, std::span<const RecordText> records);

}  // namespace verdure::datatool
