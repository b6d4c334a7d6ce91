// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/input/key_sequences.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "terminal/input/ncurses_keys.hpp"

namespace verdure::terminal {
namespace {

constexpr char kEscape = '\x1b';

// The numeric keypad in application mode (ESC = sent to the terminal, as ncurses' keypad mode
// does): ESC O and one letter for each key.
struct KeypadKey {
  std::string_view sequence;
  std::uint8_t character;  // printed on the key
};
constexpr std::array kKeypad = {
    KeypadKey{.sequence = "\x1bOp", .character = '0'},
    KeypadKey{.sequence = "\x1bOq", .character = '1'},
    KeypadKey{.sequence = "\x1bOr", .character = '2'},
    KeypadKey{.sequence = "\x1bOs", .character = '3'},
    KeypadKey{.sequence = "\x1bOt", .character = '4'},
    KeypadKey{.sequence = "\x1bOu", .character = '5'},
    KeypadKey{.sequence = "\x1bOv", .character = '6'},
    KeypadKey{.sequence = "\x1bOw", .character = '7'},
    KeypadKey{.sequence = "\x1bOx", .character = '8'},
    KeypadKey{.sequence = "\x1bOy", .character = '9'},
    KeypadKey{.sequence = "\x1bOn", .character = '.'},
    KeypadKey{.sequence = "\x1bOk", .character = '+'},
    KeypadKey{.sequence = "\x1bOm", .character = '-'},
    KeypadKey{.sequence = "\x1bOj", .character = '*'},
    KeypadKey{.sequence = "\x1bOo", .character = '/'},
    KeypadKey{.sequence = "\x1bOM", .character = console::code::kReturn},
};

// The cursor and editing keys in both forms terminals send them, normal and application
// cursor mode (ESC [ and ESC O), and the forms of Home and End of the VT220, rxvt and the
// Linux console: keys whatever the terminfo entry holds, as a terminal that ignores the keypad
// mode, a wrong TERM or a serial line send them.
struct CursorKey {
  std::string_view sequence;
  std::uint8_t scan_code;
};
constexpr std::array kCursorKeys = {
    CursorKey{.sequence = "\x1b[A", .scan_code = console::scan::kUp},
    CursorKey{.sequence = "\x1b[B", .scan_code = console::scan::kDown},
    CursorKey{.sequence = "\x1b[C", .scan_code = console::scan::kRight},
    CursorKey{.sequence = "\x1b[D", .scan_code = console::scan::kLeft},
    CursorKey{.sequence = "\x1bOA", .scan_code = console::scan::kUp},
    CursorKey{.sequence = "\x1bOB", .scan_code = console::scan::kDown},
    CursorKey{.sequence = "\x1bOC", .scan_code = console::scan::kRight},
    CursorKey{.sequence = "\x1bOD", .scan_code = console::scan::kLeft},
    CursorKey{.sequence = "\x1b[H", .scan_code = console::scan::kHome},
    CursorKey{.sequence = "\x1bOH", .scan_code = console::scan::kHome},
    CursorKey{.sequence = "\x1b[1~", .scan_code = console::scan::kHome},
    CursorKey{.sequence = "\x1b[7~", .scan_code = console::scan::kHome},
    CursorKey{.sequence = "\x1b[F", .scan_code = console::scan::kEnd},
    CursorKey{.sequence = "\x1bOF", .scan_code = console::scan::kEnd},
    CursorKey{.sequence = "\x1b[4~", .scan_code = console::scan::kEnd},
    CursorKey{.sequence = "\x1b[8~", .scan_code = console::scan::kEnd},
};

}  // namespace

KeyTable::KeyTable(const std::vector<BoundKey>& bound) {
  // Of equal sequences the first stays: the keypad's, then the first that terminfo binds, then
  // the usual forms of the cursor keys.
  for (const KeypadKey& keypad : kKeypad) {
    keys_.try_emplace(std::string(keypad.sequence), console::Key::Char(keypad.character));
  }
  for (const BoundKey& key : bound) {
    if (key.sequence.size() < 2 || key.sequence.front() != kEscape) continue;
    keys_.try_emplace(key.sequence, DecodeKey(true, static_cast<std::uint32_t>(key.code)));
  }
  for (const CursorKey& cursor : kCursorKeys) {
    keys_.try_emplace(std::string(cursor.sequence), console::Key::Extended(cursor.scan_code));
  }
  for (const auto& [sequence, key] : keys_) longest_ = std::max(longest_, sequence.size());
}

KeyMatch KeyTable::Match(std::string_view bytes) const {
  // The shortest start of the bytes that is a key.
  for (std::size_t length = 1; length <= std::min(bytes.size(), longest_); ++length) {
    const auto found = keys_.find(bytes.substr(0, length));
    if (found != keys_.end()) {
      return {.kind = KeyMatch::Kind::kKey, .length = length, .key = found->second};
    }
  }
  if (bytes.size() < longest_) {
    // The first sequence not before the bytes starts with them, if any does.
    const auto found = keys_.lower_bound(bytes);
    if (found != keys_.end() && found->first.starts_with(bytes)) {
      return {.kind = KeyMatch::Kind::kStartOfKey, .length = 0, .key = std::nullopt};
    }
  }
  return {};
}

}  // namespace verdure::terminal
