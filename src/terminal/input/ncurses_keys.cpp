// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/input/ncurses_keys.hpp"

#include <curses.h>

#include <array>

#include "console/cp437.hpp"

namespace verdure::terminal {
namespace {

struct KeyCode {
  int code;  // ncurses key code
  console::Key key;
};

constexpr console::Key Char(std::uint8_t character) {
  return console::Key::Char(character);
}
constexpr console::Key Scan(std::uint8_t scan_code) {
  return console::Key::Extended(scan_code);
}

// The keypad's corner and centre keys are the cursor keys of the PC's numeric pad.
constexpr std::uint8_t kKeypadCentre = 76;

constexpr std::array kKeyCodes = {
    KeyCode{KEY_UP, Scan(console::scan::kUp)},
    KeyCode{KEY_DOWN, Scan(console::scan::kDown)},
    KeyCode{KEY_LEFT, Scan(console::scan::kLeft)},
    KeyCode{KEY_RIGHT, Scan(console::scan::kRight)},
    KeyCode{KEY_HOME, Scan(console::scan::kHome)},
    KeyCode{KEY_END, Scan(console::scan::kEnd)},
    KeyCode{KEY_PPAGE, Scan(console::scan::kPageUp)},
    KeyCode{KEY_NPAGE, Scan(console::scan::kPageDown)},
    KeyCode{KEY_IC, Scan(console::scan::kInsert)},
    KeyCode{KEY_DC, Scan(console::scan::kDelete)},
    KeyCode{KEY_A1, Scan(console::scan::kHome)},
    KeyCode{KEY_A3, Scan(console::scan::kPageUp)},
    KeyCode{KEY_B2, Scan(kKeypadCentre)},
    KeyCode{KEY_C1, Scan(console::scan::kEnd)},
    KeyCode{KEY_C3, Scan(console::scan::kPageDown)},
    KeyCode{KEY_F(11), Scan(console::scan::kF11)},
    KeyCode{KEY_F(12), Scan(console::scan::kF12)},
    KeyCode{KEY_ENTER, Char(console::code::kReturn)},
    KeyCode{KEY_BACKSPACE, Char(console::code::kBackspace)},
};

constexpr int kFunctionKeys = 10;   // F1-F10 have consecutive scan codes
constexpr char32_t kDelete = 0x7F;  // what most terminals send for BACKSPACE
// Ctrl-@ (Ctrl-Space on most terminals) sends character 0; the PC reports it as an extended
// key, character 0 and scan code 3, so it can never pass for an ordinary character 0.
constexpr std::uint8_t kCtrlAtScanCode = 3;

}  // namespace

std::optional<console::Key> DecodeKey(bool is_key_code, std::uint32_t value) {
  if (!is_key_code) {
    if (value == kDelete) return Char(console::code::kBackspace);
    if (value == 0) return Scan(kCtrlAtScanCode);
    const std::optional<std::uint8_t> byte = cp437::FromUnicode(value);
    if (!byte) return std::nullopt;
    return Char(*byte);
  }
  const auto key_code = static_cast<int>(value);
  if (key_code >= KEY_F(1) && key_code < KEY_F(1 + kFunctionKeys)) {
    return Scan(static_cast<std::uint8_t>(console::scan::kF1 + (key_code - KEY_F(1))));
  }
  for (const KeyCode& entry : kKeyCodes) {
    if (entry.code == key_code) return entry.key;
  }
  return std::nullopt;
}

}  // namespace verdure::terminal
