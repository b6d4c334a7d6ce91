// SPDX-License-Identifier: GPL-3.0-or-later
// The string capabilities of the terminfo entry loaded for the terminal.
#pragma once

namespace verdure::terminal {

// The string capability `name` of the loaded entry, or nullptr where the terminal has none:
// tigetstr tells a capability the entry lacks or cancels (a null pointer) from a name that
// is no string capability at all ((char*)-1); either way there is nothing to send.
const char* StringCapability(const char* name);

}  // namespace verdure::terminal
