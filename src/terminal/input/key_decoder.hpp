// SPDX-License-Identifier: GPL-3.0-or-later
// The keys in the bytes a terminal sends, however the reads cut them.
//
// A KeyDecoder turns the bytes into keys, as many as arrived at once: each character of the
// locale's character set as its key (DecodeKey), each escape sequence of the terminal's key
// table as its key, ESC and a letter or digit as the PC's Alt key (AltKeyOf), ESC and a byte 0
// as Alt with Ctrl-@, which the PC reports as the extended key of Ctrl-@. ESC and any other
// byte is the ESC key, and that byte starts afresh.
//
// The bytes kept for the next read are only ever the start of one key or one character (or
// the ESC that may begin a string's terminator), so they stay fewer than the longest key has,
// whatever arrives, and each byte costs the same: decoding takes time in proportion to the bytes
// read. A control sequence (ESC [ or ESC O) that is no key of the table is dropped whole as its
// bytes come, whatever its length: it ends at its final byte, or before a byte that cannot continue
// it, and the next byte starts afresh. The strings terminals send as replies (OSC, DCS, APC, PM and
// SOS: ESC and ], P, _, ^ or X) are dropped whole in the same way, up to their terminator (BEL, or
// ESC and a backslash), so that a reply to a question never becomes keys; ESC and P or X alone,
// with nothing after them before the rest stops coming, stay the Alt key.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "console/display.hpp"
#include "terminal/input/key_sequences.hpp"

namespace verdure::terminal {

// The terminal's key table (KeyTable::Match): what the bytes at the start of a pending escape
// sequence are.
using KeyMatcher = std::function<KeyMatch(std::string_view bytes)>;

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyMatcher matcher) : matcher_(std::move(matcher)) {}

  // Appends the keys of `bytes`, after the bytes kept from before. Bytes at the end that may
  // be the start of a key are kept for the next call.
  void Decode(std::string_view bytes, console::KeyQueue& keys);
  // Whether a key or a control sequence was cut short: its rest may follow.
  bool waiting() const { return !kept_.empty() || dropping_ || in_string_; }
  // The rest never came (the escape delay passed): ESC on its own is the ESC key, ESC and a
  // letter the Alt key, anything else cut short is dropped.
  void StopWaiting(console::KeyQueue& keys);

 private:
  // Each takes what starts `bytes` and returns how many bytes it took; 0 when what starts
  // them goes on past their end.
  std::size_t DecodeEscape(std::string_view bytes, console::KeyQueue& keys);
  std::size_t DecodeCharacter(std::string_view bytes, console::KeyQueue& keys);
  std::size_t DropControlSequence(std::string_view bytes);
  std::size_t DropString(std::string_view bytes);

  KeyMatcher matcher_;
  std::string kept_;
  bool dropping_ = false;   // within a control sequence that is no key, dropped as it comes
  bool in_string_ = false;  // within a terminal's string, dropped as it comes
};

// How long the rest of a key's sequence is waited for after ESC: ESCDELAY (`value`, the
// environment variable as ncurses programs read it: milliseconds, decimal digits only) when it
// is set and valid, else 20 ms, long enough that an arrow key is never split, short enough
// that ESC on its own acts at once.
std::chrono::milliseconds EscapeDelay(const char* value);

}  // namespace verdure::terminal
