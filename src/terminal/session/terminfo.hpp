// SPDX-License-Identifier: GPL-3.0-or-later
// The string capabilities of the terminfo entry loaded for the terminal.
#pragma once

#include <string>

namespace verdure::terminal {

// The string capability `name` of the loaded entry, or nullptr where the terminal has none:
// tigetstr tells a capability the entry lacks or cancels (a null pointer) from a name that
// is no string capability at all ((char*)-1); either way there is nothing to send.
const char* StringCapability(const char* name);

// `capability` as the terminal takes it: without its padding marks ("$<5>"), which no
// terminal the program can run on needs (and which would make the program wait). Empty for a
// null capability.
std::string Expanded(const char* capability);

// The string capability `name`, expanded; empty where the terminal has none.
std::string ExpandedCapability(const char* name);

}  // namespace verdure::terminal
