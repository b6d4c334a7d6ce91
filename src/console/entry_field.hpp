// SPDX-License-Identifier: GPL-3.0-or-later
// The EntryField: a short entry typed at the print position.
//
// Echoes each accepted character (letters in upper case), deletes with BACKSPACE or
// Left, empties on ESC, keeps on RETURN and ends by itself when the entry reaches
// `max_length`. The cells of the field that hold no character are blanked at the end.
#pragma once

#include <string>

#include "console/console.hpp"

namespace verdure::console {

std::string RunEntryField(Console& console, std::string initial, int max_length);

}  // namespace verdure::console
