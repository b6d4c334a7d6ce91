// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/closest_names.hpp"

#include <algorithm>
#include <numeric>

namespace verdure::lines {

// Ranks names by edit distance. ClosestNames measures each candidate once and sorts indices,
// leaving the strings in place. EditDistance keeps a single table row, overwritten for each byte
// of a.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  a = a.substr(0, kCompared);
  b = b.substr(0, kCompared);
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // row[j] still holds the row above, row[j - 1] is already new, and diagonal saves the value
      // overwritten one step before. "pera" against "pero" ends at 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::size_t> ClosestNames(std::string_view wanted,
                                      std::span<const std::string> candidates, std::size_t count) {
  std::vector<std::size_t> distances(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    distances[i] = EditDistance(wanted, candidates[i]);
  }
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    // The index breaks ties because std::sort does not keep equal elements in order.
    return distances[x] != distances[y] ? distances[x] < distances[y] : x < y;
  });
  order.resize(std::min(count, order.size()));
  return order;
}

}  // namespace verdure::lines
