// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundled_data.hpp"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace verdure::test {

namespace fs = std::filesystem;

BundledDataDirectory::BundledDataDirectory() {
  for (const auto& entry : fs::directory_iterator(BundledDataSource())) {
    // The copy is flat: copy_file throws on a subdirectory, so the source directory must hold
    // regular files only.
    fs::copy_file(entry.path(), path() / entry.path().filename());
  }
}

std::string BundledDataDirectory::Snapshot() const {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path())) files.push_back(entry.path());
  // A directory is iterated in no fixed order; without the sort two snapshots of the same files
  // could differ.
  std::sort(files.begin(), files.end());
  std::string snapshot;
  for (const fs::path& file : files) {
    snapshot += file.filename().string() + "\n";
    // Anything but a regular file adds its name alone, since reading a FIFO, for one, could block.
    if (fs::is_regular_file(file)) snapshot += ReadFile(file);
  }
  return snapshot;
}

fs::path BundledDataSource() {
  return VERDURE_DATA_BUILT_DIR;
}

std::set<std::string> Headings(std::string_view output) {
  static const std::regex kHeading(
      "^(Verdure|Caratteristiche|Affezioni|Preparati|Elementi) [0-9]+\\) .*$");
  std::set<std::string> headings;
  std::istringstream lines{std::string(output)};
  for (std::string line; std::getline(lines, line);) {
    // The whole line must match, so indented field lines and counts such as "Verdure: 4 risultati"
    // stay out. The set drops order and repeats.
    if (std::regex_match(line, kHeading)) headings.insert(line);
  }
  return headings;
}

lines::LineResult RunLines(lines::LineRequest::Command command,
                           std::initializer_list<std::string_view> words, const char* catalogue) {
  lines::LineRequest request;
  request.command = command;
  for (const std::string_view word : words) request.words.emplace_back(word);
  if (catalogue != nullptr) request.catalogue = catalogue;
  // The data is sought in the working directory, so the caller keeps a BundledDataDirectory alive
  // during the call.
  request.data_directory = fs::current_path().string();
  return lines::RunLineMode(request, terminal::GlyphSet::kUnicode);
}

}  // namespace verdure::test
