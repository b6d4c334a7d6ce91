// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/build_command.hpp"

#include <algorithm>
#include <utility>

#include "verdure-data/content_checks.hpp"
#include "verdure-data/data_set_writer.hpp"
#include "verdure-data/file_io.hpp"
#include "verdure-data/health_rules.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_reader.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;

// Builds data files from TOML sources in two phases, so that a fault in one source keeps every
// file unwritten. BuildDataFiles reads the sources layout by layout, gathers the encoded bytes as
// BuiltFile entries, checks the rules between files, and calls WriteBuiltFiles only when the list
// of faults is empty. BuildFromSource does the work for a single source and also serves
// BuildDataFile, whose text is already in memory. Faults are appended to one shared list, so a run
// can report those of several sources together.
struct BuiltFile {
  const datafiles::FileLayout* layout;
  std::string bytes;
};

// The bytes of the data file of a source read from `toml_text`, or nothing when it has a
// fault; `source` is what was read.
std::optional<std::string> BuildFromSource(const datafiles::FileLayout& layout,
                                           std::string_view toml_text, const std::string& file,
                                           BuildOptions options, Source& source,
                                           std::vector<Diagnostic>& diagnostics) {
  // The list may already hold faults of other sources, so only growth counts: with 2 before and
  // still 2 after the checks, this source is encoded.
  const std::size_t faults_before = diagnostics.size();
  source = ReadSource(layout, toml_text, file, diagnostics);
  // Runs even when reading added faults, so both kinds are reported at once; CheckContent
  // therefore has to cope with a partly read source.
  if (!options.lenient) CheckContent(layout, source, file, diagnostics);
  if (diagnostics.size() != faults_before) return std::nullopt;
  return EncodeFile(layout, RecordTexts(source));
}

void WriteBuiltFiles(const fs::path& out_dir, const std::vector<BuiltFile>& built,
                     BuildReport& report) {
  std::vector<DataFileBytes> files;
  for (const auto& file : built) files.push_back({file.layout->file_name, file.bytes});
  WriteOutcome outcome = ReplaceDataFiles(out_dir, files);
  for (const auto& file : built) {
    // Writing can stop partway, so only files that were really replaced get a note.
    if (std::find(outcome.replaced.begin(), outcome.replaced.end(), file.layout->file_name) !=
        outcome.replaced.end()) {
      report.notes.push_back(std::string(file.layout->file_name) + ": " +
                             std::to_string(file.bytes.size()) + " bytes written");
    }
  }
  report.notes.insert(report.notes.end(), outcome.notes.begin(), outcome.notes.end());
  // This overwrites the list, which loses nothing because the caller comes here only with no
  // faults.
  report.faults = std::move(outcome.faults);
  report.replaced = std::move(outcome.replaced);
}

}  // namespace

std::optional<std::string> BuildDataFile(const datafiles::FileLayout& layout,
                                         std::string_view toml_text, const std::string& file,
                                         BuildOptions options,
                                         std::vector<Diagnostic>& diagnostics) {
  // Needed only for the call; the rules between files are not checked for a single source.
  Source source;
  return BuildFromSource(layout, toml_text, file, options, source, diagnostics);
}

BuildReport BuildDataFiles(const fs::path& source_dir, const fs::path& out_dir,
                           BuildOptions options) {
  BuildReport report;
  std::vector<BuiltFile> built;
  // Every source read, for the rules that tie one file to another.
  std::vector<Source> sources(datafiles::AllFileLayouts().size());
  std::vector<DataSetSource> data_set;
  for (const auto* layout : datafiles::AllFileLayouts()) {
    const fs::path source_path = source_dir / SourceFileName(*layout);
    std::error_code error;
    const bool missing = !fs::exists(source_path, error);
    if (missing && options.lenient) {
      report.notes.push_back(std::string(layout->file_name) + ": no " + SourceFileName(*layout) +
                             ", not built");
      continue;
    }
    std::string problem;
    const auto text = ReadWholeFile(source_path, problem);
    if (!text) {
      report.faults.push_back(
          {source_path.string(), 0, 0, missing ? "missing" : "cannot read: " + problem});
      // Goes on with the next layout, so one run names every source that is missing or unreadable.
      continue;
    }
    // The size of data_set is the next free slot, so it must be taken before the push. If the
    // first layout is skipped, the second one uses slot 0.
    Source& source = sources[data_set.size()];
    // Entered before the source is read and whether or not it builds, so the rules between files
    // also see sources with faults.
    data_set.push_back({layout, &source, source_path.string()});
    if (auto bytes =
            BuildFromSource(*layout, *text, source_path.string(), options, source, report.faults)) {
      built.push_back({layout, std::move(*bytes)});
    }
  }
  if (!options.lenient) CheckDataSetRules(data_set, report.faults);
  // Reached when lenient mode has skipped every source; without this fault the run would pass as a
  // success that built nothing.
  if (built.empty() && report.faults.empty()) {
    report.faults.push_back({source_dir.string(), 0, 0, "no source file found"});
  }
  SortByPlace(report.faults);
  if (report.faults.empty()) WriteBuiltFiles(out_dir, built, report);
  return report;
}

}  // namespace verdure::datatool
