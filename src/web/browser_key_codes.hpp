// SPDX-License-Identifier: GPL-3.0-or-later
// The physical keys of the browser's keyboard events.
//
// A KeyboardEvent names the key pressed by its place on the keyboard, in `code` ("KeyA",
// "ArrowUp", "Numpad7"), one name for each USB HID keyboard usage: the same physical keys
// that the frame's table (frame/physical_keys.hpp) turns into the PC's keys.
#pragma once

#include <string_view>

#include "frame/physical_keys.hpp"

namespace verdure::web {

// The key that `code` names, or PhysicalKey::kNone for one the table has no use for.
window::PhysicalKey PhysicalKeyOf(std::string_view code);

// Whether the page leaves `press` to the browser, so that its own action (focus moving on,
// reloading, finding, zooming, going back) is not taken from the visitor. The page keeps the
// keys the program's screens use and those a PC program gets that a browser has no use for:
// text, RETURN, ESC, BACKSPACE, the cursor and editing keys, F1-F10 without modifiers
// (except F5), and Ctrl or Alt with a letter, except the browser's Ctrl+R/L/F/P/T/W/N. Tab,
// F5, F11, F12, Ctrl or Alt with anything else (Ctrl+Tab, Ctrl+= / - / 0, Alt+arrows) and
// Ctrl with Shift or Alt are the browser's. The page leaves Meta combinations to it before
// asking.
bool LeftToBrowser(const window::KeyPress& press);

}  // namespace verdure::web
