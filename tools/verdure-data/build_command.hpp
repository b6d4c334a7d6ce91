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
  // Of all sources, when nothing is written; or of the writing, which stops at the first.
  std::vector<Diagnostic> faults;
  std::vector<std::string> notes;     // what was written or skipped
  std::vector<std::string> replaced;  // the data files written, also when a fault came after
};

// Builds the data files of the sources in `source_dir` into `out_dir`, which is created if
// missing. Nothing is written unless every source builds; then the files replace the old
// ones as data_set_writer.hpp tells, in one step where the file system allows it.
BuildReport BuildDataFiles(const std::filesystem::path& source_dir,
                           const std::filesystem::path& out_dir, BuildOptions options);

}  // namespace verdure::datatool
