// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that tests and fuzz scripts type, by name.
#pragma once

#include "console/key.hpp"

namespace verdure::keys {

using console::Key;

// Builds compile-time key constants in two forms: Key::Char from a character code and
// Key::Extended from a scan code.
inline constexpr Key kReturn = Key::Char(console::code::kReturn);
inline constexpr Key kEscape = Key::Char(console::code::kEscape);
inline constexpr Key kBackspace = Key::Char(console::code::kBackspace);
inline constexpr Key kTab = Key::Char(console::code::kTab);
inline constexpr Key kSpace = Key::Char(' ');
inline constexpr Key kPlus = Key::Char('+');
inline constexpr Key kMinus = Key::Char('-');
// The arrows are built from scan codes, so they must go through Extended; Char would take the same
// number as a character.
inline constexpr Key kUp = Key::Extended(console::scan::kUp);
inline constexpr Key kDown = Key::Extended(console::scan::kDown);
inline constexpr Key kLeft = Key::Extended(console::scan::kLeft);
inline constexpr Key kRight = Key::Extended(console::scan::kRight);

}  // namespace verdure::keys
