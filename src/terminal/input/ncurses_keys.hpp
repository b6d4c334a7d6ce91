// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a terminal sends, as the PC keyboard reports them.
//
// DecodeKey maps what ncurses and the C library make of the bytes the terminal sends: the
// arrows and the other cursor and function keys, as ncurses' key codes, become character 0 and
// the key's PC scan code; RETURN is 13 and BACKSPACE 8 whatever the terminal sends for them;
// every other character becomes its code page 437 byte. (KeyDecoder, in key_decoder.hpp, uses
// it, and console::AltKeyOf for the Alt keys a terminal sends as ESC and the key.)
#pragma once

#include <cstdint>
#include <optional>

#include "console/key.hpp"

namespace verdure::terminal {

// The console::Key for `value`: an ncurses key code when `is_key_code`, otherwise a character.
// Nothing for what the PC keyboard has no code for (a mouse event, a key without a scan code, a
// character outside code page 437).
std::optional<console::Key> DecodeKey(bool is_key_code, std::uint32_t value);

}  // namespace verdure::terminal
