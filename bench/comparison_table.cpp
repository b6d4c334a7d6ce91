// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/comparison_table.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace verdure::bench {
namespace {

// Display width of UTF-8 text: the bytes that do not continue a character.
std::size_t WidthOf(const std::string& text) {
  // A continuation byte has the form 10xxxxxx, so the mask leaves 0x80 for it even where char is
  // signed. The two bytes C3 A9 of "é" count as one column.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void PrintRow(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
  std::string line = "|";
  for (std::size_t column = 0; column < widths.size(); ++column) {
    // The subtraction is unsigned, so a column must be at least as wide as its cell. PrintTable
    // ensures this by taking the maximum over every row before it prints any.
    line += " " + cells[column] + std::string(widths[column] - WidthOf(cells[column]), ' ') + " |";
  }
  std::puts(line.c_str());
}

}  // namespace

void PrintTable(const std::vector<std::vector<std::string>>& rows,
                const std::vector<std::string>& notes) {
  // The heading row fixes the number of columns, so there must be at least one row.
  std::vector<std::size_t> widths(rows.front().size());
  for (const auto& line : rows) {
    for (std::size_t column = 0; column < widths.size(); ++column) {
      widths[column] = std::max(widths[column], WidthOf(line[column]));
    }
  }
  PrintRow(rows.front(), widths);
  // The dashes pass through PrintRow like any other cells, so the rule lines up: a column of width
  // 6 becomes "| ------ |".
  std::vector<std::string> rule;
  for (std::size_t width : widths) rule.push_back(std::string(width, '-'));
  PrintRow(rule, widths);
  for (std::size_t line = 1; line < rows.size(); ++line) PrintRow(rows[line], widths);
  // The blank line ends the Markdown table; without it the notes could be taken for further rows.
  std::puts("");
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());
}

void PrintComparisons(const std::vector<Comparison>& rows, const std::vector<std::string>& notes,
                      const std::string& reference_name) {
  // The order of these headings must match the order of the cells in the loop below.
  std::vector<std::vector<std::string>> cells = {
      {"figure", "verdure", reference_name, "target", "result"}};
  for (const Comparison& row : rows) {
    cells.push_back(
        {row.figure, row.verdure, row.reference, row.target, row.pass ? "PASS" : "FAIL"});
  }
  PrintTable(cells, notes);
}

// An empty list counts as passing, since all_of holds for no rows.
int ExitStatusOf(const std::vector<Comparison>& rows) {
  const bool all_pass =
      std::all_of(rows.begin(), rows.end(), [](const Comparison& row) { return row.pass; });
  return all_pass ? 0 : 1;
}

int RunBenchmark(const char* name, int (*run)()) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 2;
  }
}

std::string Bytes(std::size_t bytes) {
  return std::to_string(bytes) + " B";
}

std::string Milliseconds(std::chrono::nanoseconds time) {
  char text[32];
  // The division is done in floating point to keep the fraction: 1234567 ns prints as "1.235 ms".
  std::snprintf(text, sizeof text, "%.3f ms", static_cast<double>(time.count()) / 1e6);
  return text;
}

std::string Kilobytes(long kilobytes) {
  return std::to_string(kilobytes) + " kB";
}

}  // namespace verdure::bench
