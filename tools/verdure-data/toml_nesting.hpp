// How deep the tables and arrays of a TOML text nest, found before the TOML library reads
// it: the library descends once for each level, so that a text nested some ten thousand
// levels deep (a dotted key of 40,000 parts is an 80 KB file) overflows the stack.
//
// A value's level is the number of keys and indices from the root to it: `a.b = 1` puts 1
// at level 2, `a = [[1]]` at level 3. A table header counts two levels a part, as each part
// may be an element of an array of tables, so the count is never less than the library's.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace verdure::datatool {

// The byte offset in `toml` of the first key, or of the bracket or brace, that reaches a
// level deeper than `levels`; nothing when all of it stays within. Strings and comments do
// not count; text that is no TOML is passed over, for the library to report.
std::optional<std::size_t> FindNestingDeeperThan(std::string_view toml, std::size_t levels);

}  // namespace verdure::datatool
