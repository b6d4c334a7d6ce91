// SPDX-License-Identifier: GPL-3.0-or-later
// A key as the keyboard reports it.
//
// An ordinary key is one code page 437 character; a key without a character (an arrow,
// a function key) is character 0 followed by the key's PC scan code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace verdure::console {

struct Key {
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;  // meaningful only when `character` is 0

  static constexpr Key Char(std::uint8_t code) { return {code, 0}; }
  static constexpr Key Extended(std::uint8_t scan) { return {0, scan}; }
  constexpr bool IsExtended() const { return character == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

// Character codes the program tells apart.
namespace code {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kEscape = 27;
}  // namespace code

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F2-F10 follow: 60-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

// The key that Alt with `character` is on the PC: character 0 and a scan code counted along
// the key's row of the keyboard (Alt-Q..P 16-25, Alt-A..L 30-38, Alt-Z..M 44-50, Alt-1..=
// 120-131), for the letters (Shift does not change an Alt key's code), the digits, "-" and
// "="; nothing for any other character.
constexpr std::optional<Key> AltKeyOf(char character) {
  struct Row {
    std::string_view keys;
    std::uint8_t first_scan_code;
  };
  constexpr std::array kKeyboardRows = {
      Row{.keys = "qwertyuiop", .first_scan_code = 16},
      Row{.keys = "asdfghjkl", .first_scan_code = 30},
      Row{.keys = "zxcvbnm", .first_scan_code = 44},
      Row{.keys = "1234567890-=", .first_scan_code = 120},
  };
  const char lower =
      character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  for (const Row& row : kKeyboardRows) {
    const std::size_t place = row.keys.find(lower);
    if (place != std::string_view::npos) {
      return Key::Extended(static_cast<std::uint8_t>(row.first_scan_code + place));
    }
  }
  return std::nullopt;
}

}  // namespace verdure::console
