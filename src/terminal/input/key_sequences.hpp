// SPDX-License-Identifier: GPL-3.0-or-later
// The escape sequences a terminal sends for its keys, and the PC key each one is.
//
// The table is made from the sequences that the terminal's terminfo entry binds to ncurses'
// key codes (DecodeKey names their PC keys), with the numeric keypad's own sequences in
// application mode over them: there each key is the character printed on it, as on the PC
// with Num Lock on. The arrows, Home and End in both their forms (ESC [ and ESC O, and
// ESC [ 1~ 4~ 7~ 8~) are keys beside them, whatever the entry holds. A sequence whose key the PC
// keyboard has no code for stays in the table without a key, so that it is known and dropped whole.
//
// Sequences are compared as bytes with their lengths, never as C strings: a byte 0 is a byte
// like any other.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace verdure::terminal {

// A sequence that terminfo binds to an ncurses key code.
struct BoundKey {
  std::string sequence;
  int code;
};

// What the bytes at the start of a pending escape sequence are.
struct KeyMatch {
  enum class Kind {
    kKey,         // they start with a key's sequence, `length` bytes
    kStartOfKey,  // they are all the start of a longer key's sequence: the rest may follow
    kNone,        // no key's sequence starts so
  };
  Kind kind = Kind::kNone;
  std::size_t length = 0;
  std::optional<console::Key> key;  // with kKey: nothing for a key the PC keyboard has no code for
};

class KeyTable {
 public:
  // The keys of `bound` that start with ESC; the keypad's sequences in application mode win
  // over the entry's.
  explicit KeyTable(const std::vector<BoundKey>& bound);

  // Looks at no more bytes than the longest sequence has.
  KeyMatch Match(std::string_view bytes) const;

 private:
  std::map<std::string, std::optional<console::Key>, std::less<>> keys_;
  std::size_t longest_ = 0;
};

}  // namespace verdure::terminal
