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

}  // namespace verdure::web
