// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of what a source says, against the program's lists: the number of records,
// the name of each record, the vegetables it names, and the rules of health_rules.hpp
// that concern the file alone. `build --lenient` skips them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/source_reader.hpp"

namespace verdure::datatool {

// The list item that a record of a data file describes.
struct RecordItem {
  int item_number;        // 1-based, in the view's list
  std::string_view name;  // CP437, as the list prints it
};

// The item of each record of `layout`, in record order.
std::vector<RecordItem> RecordItems(const datafiles::FileLayout& layout);

// How a list name is written in a field of `width` characters: whole when it fits, else
// cut at the last word boundary that fits ("Barbabietola" for "Barbabietola rossa" in 15).
std::string_view NameInField(std::string_view name, std::size_t width);

// Adds a diagnostic for `file` for each fault of content of `source`.
void CheckContent(const datafiles::FileLayout& layout, const Source& source,
                  const std::string& file, std::vector<Diagnostic>& diagnostics);

}  // namespace verdure::datatool
