// SPDX-License-Identifier: GPL-3.0-or-later
// The table the program benchmark prints: each figure for verdure and for the reference
// program, its target and whether verdure meets it. It is printed as Markdown, ready for the
// README.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace verdure::bench {

struct Comparison {
  std::string figure;
  std::string verdure;
  std::string reference;  // "-" where there is none
  std::string target;
  bool pass = false;
};

// `reference_name` heads the reference program's column.
void PrintComparisons(const std::vector<Comparison>& rows, const std::vector<std::string>& notes,
                      const std::string& reference_name = "dialog");

// The benchmark's exit status: 0 when every row passes its target, else 1.
int ExitStatusOf(const std::vector<Comparison>& rows);

// The whole of a benchmark program's main: `run`'s exit status, or 2 after a failure to take
// the figures, said on standard error under the benchmark's `name`.
int RunBenchmark(const char* name, int (*run)());

// Any table as Markdown: its first row the headings, every row as many cells; then the notes.
void PrintTable(const std::vector<std::vector<std::string>>& rows,
                const std::vector<std::string>& notes);

std::string Bytes(std::size_t bytes);
std::string Milliseconds(std::chrono::nanoseconds time);
std::string Kilobytes(long kilobytes);

}  // namespace verdure::bench
