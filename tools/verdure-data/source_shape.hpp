// SPDX-License-Identifier: GPL-3.0-or-later
// How the records of a data file appear in its source file.
//
// A record is a TOML table. A field on its own is a string under its name; the lines of a
// text are an array of strings under the text's name. Besides its fields a record may hold
// `filler`, `unused` and `partial_length`, which only odd files need (see record_text.hpp).
// The bytes of a record are split into areas: each field in layout order, then the bytes
// after the last field, which belong to no field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"

namespace verdure::datatool {

inline constexpr std::string_view kFillerKey = "filler";
inline constexpr std::string_view kUnusedKey = "unused";
inline constexpr std::string_view kPartialLengthKey = "partial_length";

struct SourceKey {
  std::string_view name;
  bool is_text_of_lines;            // an array of strings, one a line; else one string
  std::vector<std::size_t> fields;  // the layout's fields it fills, in line order
};

// The field keys of a record, in layout order.
std::vector<SourceKey> SourceKeys(const datafiles::FileLayout& layout);

// The width of each area: the fields in order, then the bytes after the last field.
std::vector<std::size_t> AreaWidths(const datafiles::FileLayout& layout);

// How messages name an area: "name", "characteristics line 2", "unused".
std::string AreaLabel(const datafiles::FileLayout& layout, std::size_t area);

// The source of a data file: "verdur.toml" for VERDUR.DAT.
std::string SourceFileName(const datafiles::FileLayout& layout);

// The layout of the data file with the base name of `path`, in any case; nullptr if none.
const datafiles::FileLayout* LayoutForDataFile(std::string_view path);

}  // namespace verdure::datatool
