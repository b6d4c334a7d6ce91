// SPDX-License-Identifier: GPL-3.0-or-later
// From the keys of a window system to the PC's keys, as the Console defines them.
//
// A key press comes as the physical key (its USB HID keyboard usage, which is also SDL's
// scancode and what a browser's KeyboardEvent.code names), the character the keyboard
// layout puts on it unshifted, and the modifiers. Presses that are not text become keys
// here: RETURN, ESC, BACKSPACE, TAB, the cursor and editing keys and F1-F10 (extended keys
// with their PC scan codes), Ctrl with a letter (1-26), Alt with a letter or digit (the PC's
// Alt scan codes) and the keypad (digits with NumLock on, cursor keys with it off, its
// operators and Enter always). Everything else typed arrives as text, each character its
// code page 437 code, where it has one.
//
// Nothing here depends on a window system: a back end turns its events into KeyPress and
// text, and does what PressResult says.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key.hpp"

namespace verdure::window {

// USB HID keyboard usages (page 7) of the keys that the table names.
enum class PhysicalKey : std::uint16_t {
  kNone = 0,
  kA = 0x04,  // the letters follow in order up to kZ
  kZ = 0x1D,
  kDigit1 = 0x1E,  // 1-9 follow in order, then 0
  kDigit0 = 0x27,
  kEnter = 0x28,
  kEscape = 0x29,
  kBackspace = 0x2A,
  kTab = 0x2B,
  kSpace = 0x2C,
  kF1 = 0x3A,  // F2-F12 follow in order
  kF10 = 0x43,
  kF11 = 0x44,
  kF12 = 0x45,
  kInsert = 0x49,
  kHome = 0x4A,
  kPageUp = 0x4B,
  kDelete = 0x4C,
  kEnd = 0x4D,
  kPageDown = 0x4E,
  kRight = 0x4F,
  kLeft = 0x50,
  kDown = 0x51,
  kUp = 0x52,
  kNumpadDivide = 0x54,
  kNumpadMultiply = 0x55,
  kNumpadSubtract = 0x56,
  kNumpadAdd = 0x57,
  kNumpadEnter = 0x58,
  kNumpad1 = 0x59,
  kNumpad2 = 0x5A,
  kNumpad3 = 0x5B,
  kNumpad4 = 0x5C,
  kNumpad5 = 0x5D,
  kNumpad6 = 0x5E,
  kNumpad7 = 0x5F,
  kNumpad8 = 0x60,
  kNumpad9 = 0x61,
  kNumpad0 = 0x62,
  kNumpadDecimal = 0x63,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt: the right one is AltGr on most layouts, and makes text
  bool num_lock = false;
};

struct KeyPress {
  PhysicalKey key = PhysicalKey::kNone;
  // The layout's character on the key, unshifted ('a' on the A key of most layouts), or 0.
  char32_t character = 0;
  Modifiers modifiers;
};

struct PressResult {
  std::optional<console::Key> key;
  // The press was taken as a key or a command: the text it also makes is not typed.
  bool text_taken = false;
  // F11 or Alt+Enter: full screen on or off, and no key for the program.
  bool toggles_full_screen = false;
};

PressResult KeyOfPress(const KeyPress& press);

// The key of one character typed as text: its code page 437 code; nothing for a control
// character or one outside code page 437.
std::optional<console::Key> KeyOfText(char32_t character);

}  // namespace verdure::window
