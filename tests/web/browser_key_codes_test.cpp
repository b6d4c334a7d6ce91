// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's names of the physical keys, as the web page hands them over.
#include "web/browser_key_codes.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace verdure::web {
namespace {

using window::PhysicalKey;

// One expected translation; the code string also labels the failure.
struct NamedKeyCase {
  std::string_view code;
  PhysicalKey key;
};

// The codes are those of KeyboardEvent.code, which name a key by its place on the keyboard and not
// by the character it types, so the user's layout plays no part.
TEST(PhysicalKeyOf, NamesEveryKeyOfTheTableByItsKeyboardEventCode) {
  // Letters, digits and function keys are sampled at the ends of their runs and in between. KeyM
  // and Digit8 are given as bare values, so renumbering the enumerators fails here even if the
  // names still agree. Enter and NumpadEnter must stay two different keys.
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

// An unknown name is an ordinary input, answered with kNone.
TEST(PhysicalKeyOf, KnowsNothingOfOtherKeysOrMalformedNames) {
  // The first names after the empty one are real keys without a translation. The rest come close
  // to valid names: a prefix with nothing after it ("Key", "F"), the wrong case ("Keya", "enter"),
  // a number out of range ("F0", "F13"), a leading zero ("F01") and trailing characters ("KeyAB",
  // "F1x"). A match on the prefix alone would accept many of them.
  for (const std::string_view code :
       {"", "ShiftLeft", "AltRight", "Minus", "Equal", "IntlBackslash", "Key", "Keya", "KeyAB",
        "Digit", "Digit10", "F", "F0", "F01", "F13", "F1x", "Numpad", "NumpadA", "enter"}) {
    EXPECT_EQ(PhysicalKeyOf(code), PhysicalKey::kNone) << code;
  }
}

// One key press and who gets it.
struct BrowserKeyCase {
  // Used only in the failure message, since the same code occurs with different modifiers.
  std::string_view name;
  std::string_view code;
  window::Modifiers held;
  // True when the browser is to act on the press, false when the program keeps it.
  bool left_to_browser;
};

// Neither the key nor the modifiers decide alone. Plain NumpadAdd is the program's but with Ctrl
// the browser's; Ctrl+B is the program's but Ctrl+R the browser's; the arrows are the program's
// until Alt is held with Left or Right.
TEST(LeftToBrowser, KeepsTheProgramsKeysAndLeavesTheBrowsersOwn) {
  using window::Modifiers;
  // No modifier held; not to be confused with PhysicalKey::kNone, the unknown key.
  constexpr Modifiers kNone{};
  constexpr Modifiers kShift{.shift = true};
  constexpr Modifiers kCtrl{.ctrl = true};
  constexpr Modifiers kAlt{.alt = true};
  constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};
  // Tab goes to the browser with or without Shift or Ctrl. F1 and F10 are kept when pressed alone,
  // while F5, F11 and F12 are not, and F3 with Shift or F4 with Alt is left too. Adding Shift to
  // Ctrl+T changes nothing.
  constexpr BrowserKeyCase kCases[] = {
      {.name = "a letter", .code = "KeyA", .held = kNone, .left_to_browser = false},
      {.name = "a capital", .code = "KeyS", .held = kShift, .left_to_browser = false},
      {.name = "a digit", .code = "Digit8", .held = kNone, .left_to_browser = false},
      {.name = "RETURN", .code = "Enter", .held = kNone, .left_to_browser = false},
      {.name = "ESC", .code = "Escape", .held = kNone, .left_to_browser = false},
      {.name = "BACKSPACE", .code = "Backspace", .held = kNone, .left_to_browser = false},
      {.name = "an arrow", .code = "ArrowDown", .held = kNone, .left_to_browser = false},
      {.name = "an editing key", .code = "Delete", .held = kNone, .left_to_browser = false},
      {.name = "the keypad's +", .code = "NumpadAdd", .held = kNone, .left_to_browser = false},
      {.name = "F1", .code = "F1", .held = kNone, .left_to_browser = false},
      {.name = "F10", .code = "F10", .held = kNone, .left_to_browser = false},
      {.name = "a PC Ctrl letter", .code = "KeyB", .held = kCtrl, .left_to_browser = false},
      {.name = "a PC Alt letter", .code = "KeyX", .held = kAlt, .left_to_browser = false},
      {.name = "Tab", .code = "Tab", .held = kNone, .left_to_browser = true},
      {.name = "Shift+Tab", .code = "Tab", .held = kShift, .left_to_browser = true},
      {.name = "Ctrl+Tab", .code = "Tab", .held = kCtrl, .left_to_browser = true},
      {.name = "F5", .code = "F5", .held = kNone, .left_to_browser = true},
      {.name = "F11", .code = "F11", .held = kNone, .left_to_browser = true},
      {.name = "F12", .code = "F12", .held = kNone, .left_to_browser = true},
      {.name = "Shift+F3", .code = "F3", .held = kShift, .left_to_browser = true},
      {.name = "Alt+F4", .code = "F4", .held = kAlt, .left_to_browser = true},
      {.name = "Ctrl+R", .code = "KeyR", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+L", .code = "KeyL", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+F", .code = "KeyF", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+P", .code = "KeyP", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+T", .code = "KeyT", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+W", .code = "KeyW", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+N", .code = "KeyN", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+Shift+T", .code = "KeyT", .held = kCtrlShift, .left_to_browser = true},
      {.name = "Ctrl+=", .code = "Equal", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+-", .code = "Minus", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl+0", .code = "Digit0", .held = kCtrl, .left_to_browser = true},
      {.name = "Ctrl and the keypad's +",
       .code = "NumpadAdd",
       .held = kCtrl,
       .left_to_browser = true},
      {.name = "Alt+Left", .code = "ArrowLeft", .held = kAlt, .left_to_browser = true},
      {.name = "Alt+Right", .code = "ArrowRight", .held = kAlt, .left_to_browser = true},
  };
  for (const BrowserKeyCase& c : kCases) {
    // The press is built through PhysicalKeyOf, so these cases depend on the translation tested
    // above. "Equal" and "Minus" become kNone there, so Ctrl+= and Ctrl+- reach LeftToBrowser as
    // an unknown key with Ctrl held and must still be left to the browser. The character is 0
    // throughout, so the answer has to come from the key and the modifiers.
    const window::KeyPress press = {
        .key = PhysicalKeyOf(c.code), .character = 0, .modifiers = c.held};
    // EXPECT lets the loop go on after a mismatch, so one run lists every case that fails.
    EXPECT_EQ(LeftToBrowser(press), c.left_to_browser) << c.name;
  }
}

}  // namespace
}  // namespace verdure::web
