// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/diagnostic.hpp"

#include <algorithm>

#include "console/printable.hpp"

namespace verdure::datatool {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  std::string place = diagnostic.file;
  if (diagnostic.line != 0) {
    place += ":" + std::to_string(diagnostic.line) + ":" + std::to_string(diagnostic.column);
  }
  return console::Printable(place + ": " + diagnostic.message);
}

void SortByPlace(std::vector<Diagnostic>& diagnostics) {
  // Stable, and within runs of one file, so the files keep the order they were read in.
  for (auto begin = diagnostics.begin(); begin != diagnostics.end();) {
    const auto end = std::find_if(begin, diagnostics.end(),
                                  [&](const Diagnostic& d) { return d.file != begin->file; });
    std::stable_sort(begin, end, [](const Diagnostic& a, const Diagnostic& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    begin = end;
  }
}

}  // namespace verdure::datatool
