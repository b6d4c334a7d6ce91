// The keys a terminal sends, as the PC keyboard reports them.
//
// ncurses decodes the terminal's byte sequences (wget_wch): a character, or a key code for
// the keys terminfo names. The arrows and the other cursor and function keys become character
// 0 and the key's PC scan code; RETURN is 13 and BACKSPACE 8 whatever the terminal sends for
// them; every other character becomes its code page 437 byte.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key.hpp"

namespace verdure::console::terminal {

// The Key for what wget_wch returned: `is_key_code` for KEY_CODE_YES, with `value` the key
// code, otherwise `value` is a character. Nothing for what the PC keyboard has no code for (a
// mouse event, a key without a scan code, a character outside code page 437).
std::optional<Key> DecodeKey(bool is_key_code, std::uint32_t value);

}  // namespace verdure::console::terminal
