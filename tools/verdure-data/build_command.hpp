// `verdure-data build`: the seven data files from their sources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/diagnostic.hpp"

namespace verdure::datatool {

struct BuildOptions {
  // Skips the checks of content (record counts, names, vegetables), never those of shape,
  // width and encoding, so that the dump of any file builds; a missing source is skipped.
  bool lenient = false;
};

// The bytes of the data file of one source, or nothing when it has a fault; each fault is
// added to `diagnostics` under the name `file`.
std::optional<std::string> BuildDataFile(const datafiles::FileLayout& layout,
                                         std::string_view toml_text, const std::string& file,
                                         BuildOptions options,
                                         std::vector<Diagnostic>& diagnostics);

struct BuildReport {
  std::vector<Diagnostic> faults;  // of all sources; when there is one, nothing was written
  std::vector<std::string> notes;  // what was written or skipped
};

// Builds the data files of the sources in `source_dir` into `out_dir`, which is created if
// missing. Every file is written under a temporary name and renamed only when all of them
// are built, so a fault anywhere leaves `out_dir` as it was.
BuildReport BuildDataFiles(const std::filesystem::path& source_dir,
                           const std::filesystem::path& out_dir, BuildOptions options);

}  // namespace verdure::datatool
