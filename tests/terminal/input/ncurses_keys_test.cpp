// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal's keys become: ncurses' key codes and characters as PC keys.
#include <curses.h>
#include <gtest/gtest.h>

#include <optional>

#include "terminal/input/ncurses_keys.hpp"

namespace verdure::terminal {
namespace {

struct KeyCase {
  const char* name;
  bool is_key_code;
  std::uint32_t value;
  std::optional<console::Key> expected;
};

constexpr console::Key Scan(std::uint8_t scan_code) {
  return console::Key::Extended(scan_code);
}
constexpr console::Key Char(std::uint8_t character) {
  return console::Key::Char(character);
}

const KeyCase kKeyCases[] = {
    // The arrows, as the program's screens act on them.
    {"up", true, KEY_UP, Scan(72)},
    {"down", true, KEY_DOWN, Scan(80)},
    {"left", true, KEY_LEFT, Scan(75)},
    {"right", true, KEY_RIGHT, Scan(77)},
    // Other keys without a character: character 0 and the PC scan code.
    {"home", true, KEY_HOME, Scan(71)},
    {"page up", true, KEY_PPAGE, Scan(73)},
    {"end", true, KEY_END, Scan(79)},
    {"page down", true, KEY_NPAGE, Scan(81)},
    {"insert", true, KEY_IC, Scan(82)},
    {"delete", true, KEY_DC, Scan(83)},
    {"F1", true, static_cast<std::uint32_t>(KEY_F(1)), Scan(59)},
    {"F10", true, static_cast<std::uint32_t>(KEY_F(10)), Scan(68)},
    {"F11", true, static_cast<std::uint32_t>(KEY_F(11)), Scan(133)},
    {"F12", true, static_cast<std::uint32_t>(KEY_F(12)), Scan(134)},
    {"keypad home", true, KEY_A1, Scan(71)},
    {"keypad page down", true, KEY_C3, Scan(81)},
    // RETURN and BACKSPACE whatever the terminal sends for them.
    {"return", false, '\r', Char(13)},
    {"keypad enter", true, KEY_ENTER, Char(13)},
    {"backspace as DEL", false, 0x7F, Char(8)},
    {"backspace as ^H", false, 0x08, Char(8)},
    {"backspace key code", true, KEY_BACKSPACE, Char(8)},
    // Ordinary characters, control characters included.
    {"letter", false, 'a', Char('a')},
    {"escape", false, 0x1B, Char(27)},
    {"ctrl-c", false, 0x03, Char(3)},
    {"tab", false, '\t', Char(9)},
    {"space", false, ' ', Char(32)},
    // Typed accented letters and symbols by their code page 437 codes.
    {"e grave", false, U'è', Char(0x8A)},
    {"a grave", false, U'à', Char(0x85)},
    {"u grave", false, U'ù', Char(0x97)},
    {"pound sign", false, U'£', Char(0x9C)},
    // Ctrl-@ is the PC's extended key 3, never a character 0.
    {"ctrl-@", false, 0, Scan(3)},
    // What the PC keyboard has no code for is dropped.
    {"euro sign", false, U'€', std::nullopt},
    {"CJK character", false, U'語', std::nullopt},
    {"F13", true, static_cast<std::uint32_t>(KEY_F(13)), std::nullopt},
    {"mouse", true, KEY_MOUSE, std::nullopt},
    {"resize", true, KEY_RESIZE, std::nullopt},
};

TEST(TerminalKeys, DecodesEachKeyAsThePcKeyboardReportsIt) {
  for (const KeyCase& key_case : kKeyCases) {
    SCOPED_TRACE(key_case.name);
    const std::optional<console::Key> key = DecodeKey(key_case.is_key_code, key_case.value);
    ASSERT_EQ(key.has_value(), key_case.expected.has_value());
    if (key) {
      EXPECT_EQ(key->character, key_case.expected->character);
      EXPECT_EQ(key->scan_code, key_case.expected->scan_code);
    }
  }
}

}  // namespace
}  // namespace verdure::terminal
