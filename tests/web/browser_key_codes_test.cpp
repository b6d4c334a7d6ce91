// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's names of the physical keys, as the web page hands them over.
#include "web/browser_key_codes.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace verdure::web {
namespace {

using window::PhysicalKey;

struct NamedKeyCase {
  std::string_view code;
  PhysicalKey key;
};

TEST(PhysicalKeyOf, NamesEveryKeyOfTheTableByItsKeyboardEventCode) {
  constexpr NamedKeyCase kCases[] = {
      {.code = "KeyA", .key = PhysicalKey::kA},
      {.code = "KeyM", .key = static_cast<PhysicalKey>(0x10)},
      {.code = "KeyZ", .key = PhysicalKey::kZ},
      {.code = "Digit1", .key = PhysicalKey::kDigit1},
      {.code = "Digit8", .key = static_cast<PhysicalKey>(0x25)},
      {.code = "Digit0", .key = PhysicalKey::kDigit0},
      {.code = "F1", .key = PhysicalKey::kF1},
      {.code = "F10", .key = PhysicalKey::kF10},
      {.code = "F11", .key = PhysicalKey::kF11},
      {.code = "F12", .key = PhysicalKey::kF12},
      {.code = "Enter", .key = PhysicalKey::kEnter},
      {.code = "NumpadEnter", .key = PhysicalKey::kNumpadEnter},
      {.code = "Escape", .key = PhysicalKey::kEscape},
      {.code = "Space", .key = PhysicalKey::kSpace},
      {.code = "ArrowUp", .key = PhysicalKey::kUp},
      {.code = "ArrowDown", .key = PhysicalKey::kDown},
      {.code = "ArrowLeft", .key = PhysicalKey::kLeft},
      {.code = "ArrowRight", .key = PhysicalKey::kRight},
      {.code = "PageDown", .key = PhysicalKey::kPageDown},
      {.code = "Numpad1", .key = PhysicalKey::kNumpad1},
      {.code = "Numpad9", .key = PhysicalKey::kNumpad9},
      {.code = "Numpad0", .key = PhysicalKey::kNumpad0},
      {.code = "NumpadAdd", .key = PhysicalKey::kNumpadAdd},
      {.code = "NumpadSubtract", .key = PhysicalKey::kNumpadSubtract},
      {.code = "NumpadDecimal", .key = PhysicalKey::kNumpadDecimal},
  };
  for (const NamedKeyCase& c : kCases) EXPECT_EQ(PhysicalKeyOf(c.code), c.key) << c.code;
}

TEST(PhysicalKeyOf, KnowsNothingOfOtherKeysOrMalformedNames) {
  for (const std::string_view code :
       {"", "ShiftLeft", "AltRight", "Minus", "Equal", "IntlBackslash", "Key", "Keya", "KeyAB",
        "Digit", "Digit10", "F", "F0", "F01", "F13", "F1x", "Numpad", "NumpadA", "enter"}) {
    EXPECT_EQ(PhysicalKeyOf(code), PhysicalKey::kNone) << code;
  }
}

}  // namespace
}  // namespace verdure::web
