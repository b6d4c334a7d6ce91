// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (a command-line argument) as a message may show it.
#pragma once

#include <string>
#include <string_view>

namespace verdure::console {

// `text` with every control character (C0, DEL, C1) and every byte that is not part of
// well-formed UTF-8 written as "\xNN", so that nothing the user typed acts on the terminal
// the message is read on; the rest as it is.
std::string EscapedForMessage(std::string_view text);

// Appends `byte` as a message writes one it escapes: "\x1B".
void AppendEscapedByte(std::string& out, unsigned char byte);

}  // namespace verdure::console
