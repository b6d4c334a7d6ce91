// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_key_codes.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace verdure::web {
namespace {

using window::PhysicalKey;

// One complete code and its key. PhysicalKeyOf compares the whole string, case included, so
// "enter" would not match "Enter".
struct NamedCode {
  std::string_view code;
  PhysicalKey key;
};

// The keys named by a word; letters, digits, function keys and the keypad's digits, named
// by a prefix and their character, follow below.
constexpr std::array kNamedCodes = {
    NamedCode{.code = "Enter", .key = PhysicalKey::kEnter},
    NamedCode{.code = "Escape", .key = PhysicalKey::kEscape},
    NamedCode{.code = "Backspace", .key = PhysicalKey::kBackspace},
    NamedCode{.code = "Tab", .key = PhysicalKey::kTab},
    NamedCode{.code = "Space", .key = PhysicalKey::kSpace},
    NamedCode{.code = "Insert", .key = PhysicalKey::kInsert},
    NamedCode{.code = "Home", .key = PhysicalKey::kHome},
    NamedCode{.code = "PageUp", .key = PhysicalKey::kPageUp},
    NamedCode{.code = "Delete", .key = PhysicalKey::kDelete},
    NamedCode{.code = "End", .key = PhysicalKey::kEnd},
    NamedCode{.code = "PageDown", .key = PhysicalKey::kPageDown},
    NamedCode{.code = "ArrowRight", .key = PhysicalKey::kRight},
    NamedCode{.code = "ArrowLeft", .key = PhysicalKey::kLeft},
    NamedCode{.code = "ArrowDown", .key = PhysicalKey::kDown},
    NamedCode{.code = "ArrowUp", .key = PhysicalKey::kUp},
    NamedCode{.code = "NumpadDivide", .key = PhysicalKey::kNumpadDivide},
    NamedCode{.code = "NumpadMultiply", .key = PhysicalKey::kNumpadMultiply},
    NamedCode{.code = "NumpadSubtract", .key = PhysicalKey::kNumpadSubtract},
    NamedCode{.code = "NumpadAdd", .key = PhysicalKey::kNumpadAdd},
    NamedCode{.code = "NumpadEnter", .key = PhysicalKey::kNumpadEnter},
    NamedCode{.code = "NumpadDecimal", .key = PhysicalKey::kNumpadDecimal},
};

// Keys named by a prefix and one character, in the order of their usages from `first`.
struct CodeRun {
  // A code belongs to the run only if exactly one character follows the prefix, which keeps
  // "NumpadEnter" out of the "Numpad" run.
  std::string_view prefix;
  std::string_view characters;  // the character after the prefix, key by key
  // The key of characters[0]. The enumerators after it must be consecutive and in the same order
  // as `characters`, because the key is found by adding the place.
  PhysicalKey first;
};

// The digits end with 0 because USB HID usages put 0 after 9, on the main row and on the keypad
// alike: "Digit0" has place 9 and gives kDigit1 + 9.
constexpr std::array kCodeRuns = {
    CodeRun{.prefix = "Key", .characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", .first = PhysicalKey::kA},
    CodeRun{.prefix = "Digit", .characters = "1234567890", .first = PhysicalKey::kDigit1},
    CodeRun{.prefix = "Numpad", .characters = "1234567890", .first = PhysicalKey::kNumpad1},
};

// F1-F12: "F" and the key's number.
std::optional<PhysicalKey> FunctionKeyOf(std::string_view code) {
  // The length test comes first, so code[0] and code[1] exist whenever they are read.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : code.substr(1)) {
    // Turns away other names that start with F, such as "Fn".
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  // A leading zero is refused, or "F05" would pass as F5. "F0" and "F13" fail on the range.
  if (number < 1 || number > 12 || code[1] == '0') return std::nullopt;
  // F1 adds 0 and F12 adds 11, so kF1 to kF12 must be consecutive.
  return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::kF1) + number - 1);
}

// The browser's own Ctrl+letter shortcuts: reload, address bar, find, print, new tab, close
// tab, new window.
constexpr std::string_view kBrowserCtrlLetters = "RLFPTWN";

// Relies on kA to kZ being consecutive, as the "Key" run does.
constexpr bool IsLetter(PhysicalKey key) {
  return key >= PhysicalKey::kA && key <= PhysicalKey::kZ;
}

constexpr PhysicalKey kF5 = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::kF1) + 4);

constexpr bool IsFunctionKey(PhysicalKey key) {
  return key >= PhysicalKey::kF1 && key <= PhysicalKey::kF12;
}

}  // namespace

// The tests build on each other: Tab goes to the browser whatever is held, function keys are
// settled next, and the Ctrl and Alt rules see only the remaining keys.
bool LeftToBrowser(const window::KeyPress& press) {
  const window::Modifiers& held = press.modifiers;
  const PhysicalKey key = press.key;
  if (key == PhysicalKey::kTab) return true;
  if (IsFunctionKey(key)) {
    // Without modifiers this leaves F5, F11 and F12 to the browser. With Shift, Ctrl or Alt held,
    // every function key goes to it.
    return key == kF5 || key > PhysicalKey::kF10 || held.shift || held.ctrl || held.alt;
  }
  // Shift alone is not a reason to leave the key, so capitals reach the program. A key that is
  // kNone passes here too, and WebDisplay::Press can still try its character.
  if (!held.ctrl && !held.alt) return false;
  // Past this line the key is a letter, with either Ctrl alone or Alt, with or without Shift.
  if ((held.ctrl && (held.shift || held.alt)) || !IsLetter(key)) return true;
  // Needs the letter check above to be meaningful: kA + 17 gives 'R'.
  const char letter =
      static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(PhysicalKey::kA)));
  // The list applies to Ctrl only: Ctrl+F goes to the browser, while Alt+F stays with the program.
  return held.ctrl && kBrowserCtrlLetters.find(letter) != std::string_view::npos;
}

// Tries whole names, then the runs, then the function keys. A code found in none of them gives
// kNone.
PhysicalKey PhysicalKeyOf(std::string_view code) {
  for (const NamedCode& named : kNamedCodes) {
    if (named.code == code) return named.key;
  }
  for (const CodeRun& run : kCodeRuns) {
    // The exact length also keeps an empty code from reaching back(), since no prefix is empty.
    if (code.size() != run.prefix.size() + 1 || !code.starts_with(run.prefix)) continue;
    const std::size_t place = run.characters.find(code.back());
    if (place == std::string_view::npos) continue;
    // "Numpad7" has place 6, so it gives kNumpad1 + 6.
    return static_cast<PhysicalKey>(static_cast<std::uint16_t>(run.first) + place);
  }
  return FunctionKeyOf(code).value_or(PhysicalKey::kNone);
}

}  // namespace verdure::web
