// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled data files in a temporary working directory, for the line mode's tests, and the
// headings of the records a run printed.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "harness/temp_dir.hpp"
#include "lines/line_mode.hpp"

namespace verdure::test {

// The bundled data files, copied into the working directory while the object lives.
class BundledDataDirectory {
 public:
  BundledDataDirectory();
  const std::filesystem::path& path() const { return directory_.path(); }
  // Every file of the directory with its bytes, to tell that nothing was written.
  std::string Snapshot() const;

 private:
  TempWorkingDirectory directory_;
};

// The directory the bundled data was built into.
std::filesystem::path BundledDataSource();

// The heading lines ("Verdure 18) Fagioli") of a text output.
std::set<std::string> Headings(std::string_view output);

// A line mode request for `words`, in UTF-8.
lines::LineResult RunLines(lines::LineRequest::Command command,
                           std::initializer_list<std::string_view> words,
                           const char* catalogue = nullptr);

}  // namespace verdure::test
