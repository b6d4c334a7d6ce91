// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside (paths, arguments, the data tool's sources) made safe to print on a
// terminal, in every message of the program and its tools.
#pragma once

#include <string>
#include <string_view>

namespace verdure::console {

// `utf8` as a message shows it: its control characters (C0, DEL and C1) and the marks that
// turn the direction of the text as escapes ("\u001B", "\u202E"), and any byte that is no
// character of well-formed UTF-8 as "\x9B", so that no text in a message acts on the terminal
// it is read on. Everything else is kept as it stands.
std::string Printable(std::string_view utf8);

}  // namespace verdure::console
