// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/layout.hpp"

#include <algorithm>

#include "console/screen_model.hpp"

namespace verdure::terminal {

std::vector<std::string> TooSmallMessage(int lines, int columns, int rows_needed) {
  const std::string text = "Finestra troppo piccola: servono almeno " +
                           std::to_string(console::kColumns) + " colonne e " +
                           std::to_string(rows_needed) + " righe (ora " + std::to_string(columns) +
                           "x" + std::to_string(lines) + "). Per uscire premi q, Esc o Ctrl-C.";
  // WrapWords raises a width below 1 to 1, so a terminal reported with no columns still gets
  // lines.
  return WrapWords(text, columns);
}

std::vector<std::string> WrapWords(const std::string& text, int width) {
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    // The 1 is the blank that would join the word: at limit 10, "colonne" takes "80" (7 + 1 + 2 =
    // 10) but not "100".
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Cuts an overlong word: at limit 3, "abcdefgh" gives "abc" and "def", and "gh" stays in
    // `line` for the next word to join.
    while (line.size() > limit) {
      lines.push_back(line.substr(0, limit));
      line.erase(0, limit);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

CellArea PictureArea(int lines, int columns, int cell_width, int cell_height) {
  // 4:3 in pixels: columns * cell_width * 3 = rows * cell_height * 4.
  int rows = lines;
  // With 8x16 cells, 50 lines ask for 50 * 16 * 4 / 24 = 133 columns; on 80 columns the width
  // becomes 80 and the rows 80 * 8 * 3 / 64 = 30, placed at top 10, left 0.
  int width = rows * cell_height * 4 / (3 * cell_width);
  if (width > columns) {
    width = columns;
    rows = width * cell_width * 3 / (4 * cell_height);
  }
  rows = std::max(rows, 1);
  width = std::max(width, 1);
  return {(lines - rows) / 2, (columns - width) / 2, rows, width};
}

}  // namespace verdure::terminal
