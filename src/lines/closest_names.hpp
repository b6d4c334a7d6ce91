// SPDX-License-Identifier: GPL-3.0-or-later
// The names nearest to one that was not found, by edit distance.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verdure::lines {

// The edit distance (insertions, deletions and substitutions) between two texts, of which
// only the first kCompared bytes count: nothing longer is a name.
inline constexpr std::size_t kCompared = 64;
std::size_t EditDistance(std::string_view a, std::string_view b);

// The indices of the `count` entries of `candidates` nearest to `wanted`, nearest first; of
// two at the same distance, the earlier.
std::vector<std::size_t> ClosestNames(std::string_view wanted,
                                      std::span<const std::string> candidates, std::size_t count);

}  // namespace verdure::lines
