// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a source file: its TOML, the shape of its records, the width and the encoding of
// every text. What the texts say is checked apart (content_checks.hpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/record_text.hpp"

namespace verdure::datatool {

struct SourcePlace {
  std::size_t line = 0;
  std::size_t column = 0;
};

struct SourceRecord {
  RecordText text;
  std::string label;                     // how messages name it: "record 3 (Asparagi)"
  SourcePlace place;                     // of its [[record]] header
  std::vector<SourcePlace> area_places;  // of each area's text; the header's if not given
  std::vector<bool> faulty_areas;        // whose text had a fault and was left blank
};

struct Source {
  std::vector<SourceRecord> records;
  bool readable = true;  // false when the TOML or its list of records could not be read
};

// Reads the source of a `layout` file from its TOML text. Every fault is added to
// `diagnostics` under the name `file`; the records come back as far as they could be read.
Source ReadSource(const datafiles::FileLayout& layout, std::string_view toml_text,
                  const std::string& file, std::vector<Diagnostic>& diagnostics);

// The records of a source without faults, ready to encode.
std::vector<RecordText> RecordTexts(const Source& source);

}  // namespace verdure::datatool
