// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a terminfo entry can be trusted with the program's terminal.
//
// The entry is data from outside: a capability's parameters are expanded by terminfo's
// interpreter, which takes a "%s" as a pointer to a string, so a number passed where an entry
// says "%s" is read as an address and the program crashes; padding ("$<5000/>") makes whoever
// sends the capability wait. An entry is refused, before anything expands or sends one of its
// capabilities, where a capability that takes numbers would read a string, or where a delay
// of its padding is longer than any terminal needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verdure::terminal {

// The longest padding delay a capability may ask for.
inline constexpr int kLongestPaddingMilliseconds = 100;

// Whether the capability's parameters are all numbers: no "%s" (in any of its printf forms)
// and no "%l" (a string's length).
bool TakesOnlyNumbers(std::string_view capability);

// The highest parameter `capability` reads ("%p2": 2); 0 for none.
int HighestParameter(std::string_view capability);

// The longest delay the padding marks of `capability` ask for, in milliseconds, for a
// capability that affects `affected_lines` lines ("$<5*>" is 5 for each).
int LongestPadding(std::string_view capability, int affected_lines);

// `capability` without its padding marks.
std::string WithoutPadding(std::string_view capability);

// The name of the first string capability of the loaded entry that cannot be trusted, with
// what is wrong with it; nothing when every one can. Those the program expands itself must read
// no more parameters than it passes them.
std::optional<std::string> UntrustedCapability(int affected_lines);

}  // namespace verdure::terminal
