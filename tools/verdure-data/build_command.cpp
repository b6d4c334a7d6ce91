#include "verdure-data/build_command.hpp"

#include <utility>

#include "verdure-data/content_checks.hpp"
#include "verdure-data/file_io.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_reader.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;

struct BuiltFile {
  const datafiles::FileLayout* layout;
  std::string bytes;
};

fs::path TemporaryName(const fs::path& out_dir, const datafiles::FileLayout& layout) {
  return out_dir / ("." + std::string(layout.file_name) + ".new");
}

// Writes every file under its temporary name, then renames them all; on a failure removes
// what it wrote and reports it.
void WriteTogether(const fs::path& out_dir, const std::vector<BuiltFile>& files,
                   BuildReport& report) {
  std::error_code error;
  fs::create_directories(out_dir, error);
  if (error) {
    report.faults.push_back({out_dir.string(), 0, 0, "cannot create: " + error.message()});
    return;
  }
  std::vector<fs::path> written;
  for (const auto& file : files) {
    const fs::path temporary = TemporaryName(out_dir, *file.layout);
    if (!WriteWholeFile(temporary, file.bytes)) {
      report.faults.push_back({temporary.string(), 0, 0, "cannot write"});
      break;
    }
    written.push_back(temporary);
  }
  if (written.size() == files.size()) {
    for (const auto& file : files) {
      fs::rename(TemporaryName(out_dir, *file.layout), out_dir / file.layout->file_name, error);
      if (error) {
        report.faults.push_back({(out_dir / file.layout->file_name).string(), 0, 0,
                                 "cannot write: " + error.message()});
        break;
      }
      report.notes.push_back(std::string(file.layout->file_name) + ": " +
                             std::to_string(file.bytes.size()) + " bytes written");
    }
  }
  for (const auto& temporary : written) fs::remove(temporary, error);
}

}  // namespace

std::optional<std::string> BuildDataFile(const datafiles::FileLayout& layout,
                                         std::string_view toml_text, const std::string& file,
                                         BuildOptions options,
                                         std::vector<Diagnostic>& diagnostics) {
  const std::size_t faults_before = diagnostics.size();
  const Source source = ReadSource(layout, toml_text, file, diagnostics);
  if (!options.lenient) CheckContent(layout, source, file, diagnostics);
  if (diagnostics.size() != faults_before) return std::nullopt;
  return EncodeFile(layout, RecordTexts(source));
}

BuildReport BuildDataFiles(const fs::path& source_dir, const fs::path& out_dir,
                           BuildOptions options) {
  BuildReport report;
  std::vector<BuiltFile> built;
  for (const auto* layout : datafiles::AllFileLayouts()) {
    const fs::path source_path = source_dir / SourceFileName(*layout);
    std::error_code error;
    const bool missing = !fs::exists(source_path, error);
    if (missing && options.lenient) {
      report.notes.push_back(std::string(layout->file_name) + ": no " + SourceFileName(*layout) +
                             ", not built");
      continue;
    }
    const auto text = ReadWholeFile(source_path);
    if (!text) {
      report.faults.push_back({source_path.string(), 0, 0, missing ? "missing" : "cannot read"});
      continue;
    }
    if (auto bytes = BuildDataFile(*layout, *text, source_path.string(), options, report.faults)) {
      built.push_back({layout, std::move(*bytes)});
    }
  }
  if (built.empty() && report.faults.empty()) {
    report.faults.push_back({source_dir.string(), 0, 0, "no source file found"});
  }
  SortByPlace(report.faults);
  if (report.faults.empty()) WriteTogether(out_dir, built, report);
  return report;
}

}  // namespace verdure::datatool
