#include "console/terminal_keys.hpp"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cwchar>

#include "console/cp437.hpp"

namespace verdure::console::terminal {
namespace {

struct KeyCode {
  int code;  // ncurses key code
  Key key;
};

constexpr Key Char(std::uint8_t character) {
  return Key::Char(character);
}
constexpr Key Scan(std::uint8_t scan_code) {
  return Key::Extended(scan_code);
}

// The keypad's corner and centre keys are the cursor keys of the PC's numeric pad.
constexpr std::uint8_t kKeypadCentre = 76;

constexpr std::array kKeyCodes = {
    KeyCode{KEY_UP, Scan(scan::kUp)},
    KeyCode{KEY_DOWN, Scan(scan::kDown)},
    KeyCode{KEY_LEFT, Scan(scan::kLeft)},
    KeyCode{KEY_RIGHT, Scan(scan::kRight)},
    KeyCode{KEY_HOME, Scan(scan::kHome)},
    KeyCode{KEY_END, Scan(scan::kEnd)},
    KeyCode{KEY_PPAGE, Scan(scan::kPageUp)},
    KeyCode{KEY_NPAGE, Scan(scan::kPageDown)},
    KeyCode{KEY_IC, Scan(scan::kInsert)},
    KeyCode{KEY_DC, Scan(scan::kDelete)},
    KeyCode{KEY_A1, Scan(scan::kHome)},
    KeyCode{KEY_A3, Scan(scan::kPageUp)},
    KeyCode{KEY_B2, Scan(kKeypadCentre)},
    KeyCode{KEY_C1, Scan(scan::kEnd)},
    KeyCode{KEY_C3, Scan(scan::kPageDown)},
    KeyCode{KEY_F(11), Scan(scan::kF11)},
    KeyCode{KEY_F(12), Scan(scan::kF12)},
    KeyCode{KEY_ENTER, Char(code::kReturn)},
    KeyCode{KEY_BACKSPACE, Char(code::kBackspace)},
};

constexpr int kFunctionKeys = 10;   // F1-F10 have consecutive scan codes
constexpr char32_t kDelete = 0x7F;  // what most terminals send for BACKSPACE
// Ctrl-@ (Ctrl-Space on most terminals) sends character 0; the PC reports it as an extended
// key, character 0 and scan code 3, so it can never pass for an ordinary character 0.
constexpr std::uint8_t kCtrlAtScanCode = 3;

constexpr char kEscape = '\x1b';

bool InRange(char byte, int low, int high) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

}  // namespace

std::optional<Key> DecodeKey(bool is_key_code, std::uint32_t value) {
  if (!is_key_code) {
    if (value == kDelete) return Char(code::kBackspace);
    if (value == 0) return Scan(kCtrlAtScanCode);
    const std::optional<std::uint8_t> byte = cp437::FromUnicode(value);
    if (!byte) return std::nullopt;
    return Char(*byte);
  }
  const auto key_code = static_cast<int>(value);
  if (key_code >= KEY_F(1) && key_code < KEY_F(1 + kFunctionKeys)) {
    return Scan(static_cast<std::uint8_t>(scan::kF1 + (key_code - KEY_F(1))));
  }
  for (const KeyCode& entry : kKeyCodes) {
    if (entry.code == key_code) return entry.key;
  }
  return std::nullopt;
}

void KeyDecoder::Decode(std::string_view bytes, KeyQueue& keys) {
  kept_.append(bytes);
  const std::string all = std::move(kept_);
  kept_.clear();
  std::string_view rest = all;
  const auto put = [&keys](bool is_key_code, std::uint32_t value) {
    if (const std::optional<Key> key = DecodeKey(is_key_code, value)) keys.push_back(*key);
  };
  while (!rest.empty()) {
    if (rest.front() == kEscape) {
      // The shortest start of the bytes that the table names a key, if any does.
      std::size_t length = 1;
      int code = lookup_(std::string(rest.substr(0, length)));
      while (code < 0 && length < rest.size()) {
        code = lookup_(std::string(rest.substr(0, ++length)));
      }
      if (code > 0) {
        put(true, static_cast<std::uint32_t>(code));
        rest.remove_prefix(length);
        continue;
      }
      const std::size_t sequence = code < 0 ? 0 : SequenceLength(rest);
      if (sequence == 0) break;  // cut short: the rest may follow
      if (sequence == 1) put(false, static_cast<std::uint32_t>(kEscape));
      rest.remove_prefix(sequence);
      continue;
    }
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, rest.data(), rest.size(), &state);
    if (length == static_cast<std::size_t>(-2)) break;  // cut short: the rest may follow
    if (length == static_cast<std::size_t>(-1)) {
      rest.remove_prefix(1);  // no character of the locale's
      continue;
    }
    put(false, static_cast<std::uint32_t>(character));
    rest.remove_prefix(std::max<std::size_t>(length, 1));  // 0: the character 0, one byte
  }
  kept_ = rest;
}

void KeyDecoder::StopWaiting(KeyQueue& keys) {
  if (kept_ == std::string_view(&kEscape, 1)) keys.push_back(Key::Char(code::kEscape));
  kept_.clear();
}

std::size_t KeyDecoder::SequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  if (bytes[1] == 'O') {
    // SS3: one final byte.
    if (bytes.size() < 3) return 0;
    return InRange(bytes[2], 0x40, 0x7E) ? 3 : 2;
  }
  if (bytes[1] != '[') return 1;  // ESC, then an ordinary key
  // CSI: parameter bytes, intermediate bytes, one final byte.
  std::size_t end = 2;
  while (end < bytes.size() && InRange(bytes[end], 0x30, 0x3F)) ++end;
  while (end < bytes.size() && InRange(bytes[end], 0x20, 0x2F)) ++end;
  if (end == bytes.size()) return 0;
  // A byte that cannot end the sequence ends it before itself.
  return InRange(bytes[end], 0x40, 0x7E) ? end + 1 : end;
}

}  // namespace verdure::console::terminal
