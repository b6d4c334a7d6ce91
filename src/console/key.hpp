// SPDX-License-Identifier: GPL-3.0-or-later
// A key as the keyboard reports it.
//
// An ordinary key is one code page 437 character; a key without a character (an arrow,
// a function key) is character 0 followed by the key's PC scan code.
#pragma once

#include <cstdint>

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

}  // namespace verdure::console
