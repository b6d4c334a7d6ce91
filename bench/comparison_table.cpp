#include "bench/comparison_table.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace verdure::bench {
namespace {

constexpr std::size_t kColumns = 5;

// Display width of UTF-8 text: the bytes that do not continue a character.
std::size_t WidthOf(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void PrintRow(const std::array<std::string, kColumns>& cells,
              const std::array<std::size_t, kColumns>& widths) {
  std::string line = "|";
  for (std::size_t column = 0; column < kColumns; ++column) {
    line += " " + cells[column] + std::string(widths[column] - WidthOf(cells[column]), ' ') + " |";
  }
  std::puts(line.c_str());
}

}  // namespace

void PrintComparisons(const std::vector<Comparison>& rows, const std::vector<std::string>& notes,
                      const std::string& reference_name) {
  std::vector<std::array<std::string, kColumns>> cells = {
      {"figure", "verdure", reference_name, "target", "result"}};
  for (const Comparison& row : rows) {
    cells.push_back(
        {row.figure, row.verdure, row.reference, row.target, row.pass ? "PASS" : "FAIL"});
  }
  std::array<std::size_t, kColumns> widths{};
  for (const auto& line : cells) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      widths[column] = std::max(widths[column], WidthOf(line[column]));
    }
  }
  PrintRow(cells.front(), widths);
  std::array<std::string, kColumns> rule;
  for (std::size_t column = 0; column < kColumns; ++column) {
    rule[column] = std::string(widths[column], '-');
  }
  PrintRow(rule, widths);
  for (std::size_t line = 1; line < cells.size(); ++line) PrintRow(cells[line], widths);
  std::puts("");
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());
}

std::string Bytes(std::size_t bytes) {
  return std::to_string(bytes) + " B";
}

std::string Milliseconds(std::chrono::nanoseconds time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f ms", static_cast<double>(time.count()) / 1e6);
  return text;
}

std::string Kilobytes(long kilobytes) {
  return std::to_string(kilobytes) + " kB";
}

}  // namespace verdure::bench
