// The keys a terminal sends, as the PC keyboard reports them.
//
// A KeyDecoder turns the bytes the terminal sends into keys, as many as arrived at once: the
// character of each character, and for each escape sequence the key that the terminal's key
// table (ncurses' reading of terminfo) names, as a key code. DecodeKey maps those: the arrows
// and the other cursor and function keys become character 0 and the key's PC scan code;
// RETURN is 13 and BACKSPACE 8 whatever the terminal sends for them; every other character
// becomes its code page 437 byte.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.hpp"
#include "console/key.hpp"

namespace verdure::console::terminal {

// The Key for `value`: an ncurses key code when `is_key_code`, otherwise a character. Nothing
// for what the PC keyboard has no code for (a mouse event, a key without a scan code, a
// character outside code page 437).
std::optional<Key> DecodeKey(bool is_key_code, std::uint32_t value);

// What the terminal's key table says of a sequence of bytes, as ncurses' key_defined: the key
// code of the key it is, -1 when it is the start of a longer one, 0 when no key starts so.
using KeyLookup = std::function<int(const std::string& sequence)>;

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyLookup lookup) : lookup_(std::move(lookup)) {}

  // Appends the keys of `bytes`, after the bytes kept from before. Bytes at the end that may
  // be the start of a key are kept for the next call. An escape sequence that is no key the
  // table knows is dropped whole, so that its letters and digits never act as keys.
  void Decode(std::string_view bytes, KeyQueue& keys);
  // Whether bytes are kept, waiting for the rest of a key.
  bool waiting() const { return !kept_.empty(); }
  // The rest never came: an ESC on its own is the ESC key, the start of a sequence is dropped.
  void StopWaiting(KeyQueue& keys);

 private:
  // The length of the escape sequence at the start of `bytes`, whether or not it is a key;
  // 0 when it goes on past their end.
  static std::size_t SequenceLength(std::string_view bytes);

  KeyLookup lookup_;
  std::string kept_;
};

}  // namespace verdure::console::terminal
