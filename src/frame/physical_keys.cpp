// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/physical_keys.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"

namespace verdure::window {
namespace {

using console::Key;
namespace scan = console::scan;
namespace code = console::code;

// Keys that are the same key whatever the modifiers.
struct NamedKey {
  PhysicalKey physical;
  Key key;
};

// KeyOfPress searches this table before it looks at Shift or Ctrl, so Ctrl+Left gives the same key
// as Left. F12 stands here because its scan code does not follow on from those of F1-F10, which
// are computed.
constexpr NamedKey kNamedKeys[] = {
    {.physical = PhysicalKey::kEnter, .key = Key::Char(code::kReturn)},
    {.physical = PhysicalKey::kNumpadEnter, .key = Key::Char(code::kReturn)},
    {.physical = PhysicalKey::kEscape, .key = Key::Char(code::kEscape)},
    {.physical = PhysicalKey::kBackspace, .key = Key::Char(code::kBackspace)},
    {.physical = PhysicalKey::kUp, .key = Key::Extended(scan::kUp)},
    {.physical = PhysicalKey::kDown, .key = Key::Extended(scan::kDown)},
    {.physical = PhysicalKey::kLeft, .key = Key::Extended(scan::kLeft)},
    {.physical = PhysicalKey::kRight, .key = Key::Extended(scan::kRight)},
    {.physical = PhysicalKey::kHome, .key = Key::Extended(scan::kHome)},
    {.physical = PhysicalKey::kEnd, .key = Key::Extended(scan::kEnd)},
    {.physical = PhysicalKey::kPageUp, .key = Key::Extended(scan::kPageUp)},
    {.physical = PhysicalKey::kPageDown, .key = Key::Extended(scan::kPageDown)},
    {.physical = PhysicalKey::kInsert, .key = Key::Extended(scan::kInsert)},
    {.physical = PhysicalKey::kDelete, .key = Key::Extended(scan::kDelete)},
    {.physical = PhysicalKey::kF12, .key = Key::Extended(scan::kF12)},
    {.physical = PhysicalKey::kNumpadDivide, .key = Key::Char('/')},
    {.physical = PhysicalKey::kNumpadMultiply, .key = Key::Char('*')},
    {.physical = PhysicalKey::kNumpadSubtract, .key = Key::Char('-')},
    {.physical = PhysicalKey::kNumpadAdd, .key = Key::Char('+')},
};

// TAB; with Shift the PC's back-tab.
constexpr Key kTab = Key::Char(code::kTab);
constexpr Key kBackTab = Key::Extended(15);

// The keypad's digit keys: the digit with NumLock on, the PC's cursor key with it off.
struct KeypadKey {
  PhysicalKey physical;
  // The character sent with NumLock on, which for the decimal key is a full stop.
  std::uint8_t digit;
  std::uint8_t scan_code;
};

// The scan code of the keypad's 5, the one digit key without a cursor movement to name it.
constexpr std::uint8_t kKeypadCentre = 76;

constexpr KeypadKey kKeypadKeys[] = {
    {.physical = PhysicalKey::kNumpad1, .digit = '1', .scan_code = scan::kEnd},
    {.physical = PhysicalKey::kNumpad2, .digit = '2', .scan_code = scan::kDown},
    {.physical = PhysicalKey::kNumpad3, .digit = '3', .scan_code = scan::kPageDown},
    {.physical = PhysicalKey::kNumpad4, .digit = '4', .scan_code = scan::kLeft},
    {.physical = PhysicalKey::kNumpad5, .digit = '5', .scan_code = kKeypadCentre},
    {.physical = PhysicalKey::kNumpad6, .digit = '6', .scan_code = scan::kRight},
    {.physical = PhysicalKey::kNumpad7, .digit = '7', .scan_code = scan::kHome},
    {.physical = PhysicalKey::kNumpad8, .digit = '8', .scan_code = scan::kUp},
    {.physical = PhysicalKey::kNumpad9, .digit = '9', .scan_code = scan::kPageUp},
    {.physical = PhysicalKey::kNumpad0, .digit = '0', .scan_code = scan::kInsert},
    {.physical = PhysicalKey::kNumpadDecimal, .digit = '.', .scan_code = scan::kDelete},
};

// The digit keys in the order of their usages, which is the PC keyboard's too.
constexpr std::string_view kDigitKeys = "1234567890";

constexpr int Usage(PhysicalKey key) {
  return static_cast<int>(key);
}

// Both ends count. This relies on PhysicalKey keeping the letters, the digits and F1-F10 in
// unbroken runs, including the usages that have no enumerator of their own.
constexpr bool IsBetween(PhysicalKey key, PhysicalKey first, PhysicalKey last) {
  return Usage(key) >= Usage(first) && Usage(key) <= Usage(last);
}

// The letter a-z a press stands for: the layout's, or, on a layout without Latin letters,
// the letter of the key's place.
std::optional<int> LetterOf(const KeyPress& press) {
  // The layout's letter wins over the key's place: on a French keyboard the key at the place of Q
  // carries 'a' and gives 0.
  if (press.character >= U'a' && press.character <= U'z') {
    return static_cast<int>(press.character - U'a');
  }
  if (press.character >= U'A' && press.character <= U'Z') {
    return static_cast<int>(press.character - U'A');
  }
  // Another ASCII character means that the layout has put a sign or digit there, so the place must
  // not turn it into a letter: the French comma sits at the place of M. Only 0 and characters
  // beyond ASCII, such as Cyrillic ones, go on to the place.
  if (press.character < 0x80 && press.character != 0) return std::nullopt;
  if (IsBetween(press.key, PhysicalKey::kA, PhysicalKey::kZ)) {
    return Usage(press.key) - Usage(PhysicalKey::kA);
  }
  return std::nullopt;
}

// With no key inside, the result still swallows the press: the program gets neither a key nor the
// text.
PressResult Taken(std::optional<Key> key) {
  return {.key = key, .text_taken = true, .toggles_full_screen = false};
}

}  // namespace

// The first test that matches decides, so their order is part of the behaviour. A press that
// matches none is left to arrive as text through KeyOfText.
PressResult KeyOfPress(const KeyPress& press) {
  const Modifiers& held = press.modifiers;
  const bool enter = press.key == PhysicalKey::kEnter || press.key == PhysicalKey::kNumpadEnter;
  // This has to come before the table, where Enter would match whatever the modifiers and
  // Alt+Enter would become RETURN.
  if (press.key == PhysicalKey::kF11 || (held.alt && enter)) {
    return {.key = std::nullopt, .text_taken = true, .toggles_full_screen = true};
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.physical == press.key) return Taken(named.key);
  }
  if (press.key == PhysicalKey::kTab) return Taken(held.shift ? kBackTab : kTab);
  if (IsBetween(press.key, PhysicalKey::kF1, PhysicalKey::kF10)) {
    // F3 has usage 0x3C, two after F1, and so gets the scan code two after F1's.
    return Taken(Key::Extended(
        static_cast<std::uint8_t>(scan::kF1 + Usage(press.key) - Usage(PhysicalKey::kF1))));
  }
  for (const KeypadKey& keypad : kKeypadKeys) {
    if (keypad.physical != press.key) continue;
    // The keypad is settled before Alt and Ctrl are looked at, so only NumLock changes what these
    // keys give.
    return Taken(held.num_lock ? Key::Char(keypad.digit) : Key::Extended(keypad.scan_code));
  }
  if (held.alt) {
    if (IsBetween(press.key, PhysicalKey::kDigit1, PhysicalKey::kDigit0)) {
      // Digits go by place, since some layouts have signs on these keys unshifted. Alt with the 0
      // key gives 0x27 - 0x1E = 9, the index of '0' in kDigitKeys.
      const auto digit = static_cast<std::size_t>(Usage(press.key) - Usage(PhysicalKey::kDigit1));
      return Taken(console::AltKeyOf(kDigitKeys[digit]));
    }
    if (const std::optional<int> letter = LetterOf(press)) {
      return Taken(console::AltKeyOf(static_cast<char>('a' + *letter)));
    }
    // Alt with any other key is swallowed, so that its character is not typed. Alt is tested
    // before Ctrl, so with both held this branch decides.
    return Taken(std::nullopt);
  }
  if (held.ctrl) {
    if (const std::optional<int> letter = LetterOf(press)) {
      // The control codes count from 1: Ctrl+C has letter 2 and gives character 3.
      return Taken(Key::Char(static_cast<std::uint8_t>(*letter + 1)));
    }
    return Taken(std::nullopt);
  }
  return {};
}

std::optional<console::Key> KeyOfText(char32_t character) {
  // Keys such as RETURN and BACKSPACE come from KeyOfPress; their control characters are refused
  // here, before the code page is consulted.
  if (character < 0x20 || character == 0x7F) return std::nullopt;
  const std::optional<std::uint8_t> byte = cp437::FromUnicode(character);
  if (!byte) return std::nullopt;
  return Key::Char(*byte);
}

}  // namespace verdure::window
