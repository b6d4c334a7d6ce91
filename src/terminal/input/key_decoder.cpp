// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/input/key_decoder.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>

#include "terminal/input/ncurses_keys.hpp"

namespace verdure::terminal {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';
constexpr char kStringTerminatorEnd = '\\';  // ST is ESC and a backslash

// The second byte of ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X (SOS): the
// strings a terminal sends as its replies.
bool StartsString(char second) {
  return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}
constexpr std::chrono::milliseconds kDefaultEscapeDelay{20};

bool InRange(char byte, int low, int high) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

void Put(console::KeyQueue& keys, std::optional<console::Key> key) {
  if (key) keys.push_back(*key);
}

}  // namespace

void KeyDecoder::Decode(std::string_view bytes, console::KeyQueue& keys) {
  kept_.append(bytes);
  const std::string all = std::move(kept_);
  kept_.clear();
  std::string_view rest = all;
  while (!rest.empty()) {
    if (dropping_) {
      rest.remove_prefix(DropControlSequence(rest));
      continue;
    }
    if (in_string_) {
      const std::size_t dropped = DropString(rest);
      if (dropped == 0 && in_string_) break;  // ESC last: the terminator may follow
      rest.remove_prefix(dropped);
      continue;
    }
    const std::size_t taken =
        rest.front() == kEscape ? DecodeEscape(rest, keys) : DecodeCharacter(rest, keys);
    if (taken == 0) break;  // cut short: the rest may follow
    rest.remove_prefix(taken);
  }
  kept_ = rest;
}

std::size_t KeyDecoder::DecodeEscape(std::string_view bytes, console::KeyQueue& keys) {
  const KeyMatch match = matcher_(bytes);
  if (match.kind == KeyMatch::Kind::kKey) {
    Put(keys, match.key);
    return match.length;
  }
  if (match.kind == KeyMatch::Kind::kStartOfKey || bytes.size() < 2) return 0;
  const char second = bytes[1];
  if (second == '[' || second == 'O') {
    // CSI or SS3, and no key: its letters and digits must not act as keys ("1" is a choice
    // of the main menu).
    dropping_ = true;
    return 2;
  }
  if (StartsString(second)) {
    // ESC and the letter alone may be an Alt key (Alt-P): a string once something follows.
    if (bytes.size() == 2) return 0;
    in_string_ = true;
    return 2;
  }
  if (second == '\0') {
    Put(keys, DecodeKey(false, 0));  // Alt with Ctrl-@: the extended key of Ctrl-@
    return 2;
  }
  if (const std::optional<console::Key> alt = console::AltKeyOf(second)) {
    keys.push_back(*alt);
    return 2;
  }
  keys.push_back(console::Key::Char(console::code::kEscape));
  return 1;
}

std::size_t KeyDecoder::DecodeCharacter(std::string_view bytes, console::KeyQueue& keys) {
  std::mbstate_t state{};
  wchar_t character = 0;
  const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
  if (length == static_cast<std::size_t>(-2)) return 0;
  if (length == static_cast<std::size_t>(-1)) return 1;  // no character of the locale's
  Put(keys, DecodeKey(false, static_cast<std::uint32_t>(character)));
  return length == 0 ? 1 : length;  // 0: the character 0, one byte
}

std::size_t KeyDecoder::DropControlSequence(std::string_view bytes) {
  // Parameter bytes and intermediate bytes, then one final byte.
  std::size_t taken = 0;
  while (taken < bytes.size() && InRange(bytes[taken], 0x20, 0x3F)) ++taken;
  if (taken == bytes.size()) return taken;  // it goes on in the next read
  dropping_ = false;
  // Any other byte ends the sequence before itself.
  return InRange(bytes[taken], 0x40, 0x7E) ? taken + 1 : taken;
}

std::size_t KeyDecoder::DropString(std::string_view bytes) {
  for (std::size_t taken = 0; taken < bytes.size(); ++taken) {
    if (bytes[taken] == kBell) {
      in_string_ = false;
      return taken + 1;
    }
    if (bytes[taken] != kEscape) continue;
    // ESC ends the string: with a backslash it is the terminator, with anything else it
    // starts afresh. Kept for the next read when it comes last.
    if (taken + 1 == bytes.size()) return taken;
    in_string_ = false;
    return bytes[taken + 1] == kStringTerminatorEnd ? taken + 2 : taken;
  }
  return bytes.size();
}

void KeyDecoder::StopWaiting(console::KeyQueue& keys) {
  if (in_string_) kept_.clear();  // a string cut short is dropped, its last ESC too
  if (kept_.size() == 1 && kept_.front() == kEscape)
    keys.push_back(console::Key::Char(console::code::kEscape));
  if (kept_.size() == 2 && kept_.front() == kEscape) Put(keys, console::AltKeyOf(kept_[1]));
  kept_.clear();
  dropping_ = false;
  in_string_ = false;
}

std::chrono::milliseconds EscapeDelay(const char* value) {
  if (value == nullptr) return kDefaultEscapeDelay;
  const char* end = value + std::strlen(value);
  int milliseconds = 0;
  const auto [stop, error] = std::from_chars(value, end, milliseconds);
  if (value == end || error != std::errc{} || stop != end || milliseconds < 0) {
    return kDefaultEscapeDelay;
  }
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace verdure::terminal
