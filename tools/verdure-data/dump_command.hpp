// `verdure-data dump`: the source of a data file.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "datafiles/file_layouts.hpp"

namespace verdure::datatool {

// Writes the source of the `layout` file at `path` to `out` record by record, so that a
// file of any size takes the memory of one record. Returns what went wrong, if anything;
// `out` then holds the records read before.
std::optional<std::string> DumpDataFile(const std::filesystem::path& path,
                                        const datafiles::FileLayout& layout, std::ostream& out);

}  // namespace verdure::datatool
