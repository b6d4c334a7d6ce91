// SPDX-License-Identifier: GPL-3.0-or-later
// A fault found in a source, with the place it was found.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace verdure::datatool {

struct Diagnostic {
  std::string file;
  std::size_t line = 0;  // 1-based; 0 for a fault of the whole file
  std::size_t column = 0;
  std::string message;
};

// "file:line:column: message", or "file: message" for a fault of the whole file, with
// the texts of the source in it made printable (console/printable.hpp).
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// Orders the faults of each file by their place, keeping the files in their order.
void SortByPlace(std::vector<Diagnostic>& diagnostics);

}  // namespace verdure::datatool
