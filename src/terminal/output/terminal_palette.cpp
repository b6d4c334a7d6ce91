// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/terminal_palette.hpp"

#include <charconv>

namespace verdure::terminal {
namespace {

// Asks a terminal for its sixteen ANSI colours and separates the answers from keys typed
// meanwhile. Take gathers input in pending_, passes finished colour replies to TakeReply, which
// stores them in palette_, and moves other input to other_. The answer to the last request in
// PaletteQuery sets done_; from then on all bytes go to other_.
constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';

// xterm's own defaults, as its resources set them.
constexpr TerminalPalette kXtermPalette = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

constexpr TerminalPalette kRxvtPalette = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xCD},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xFA, 0xEB, 0xD7},
    {0x40, 0x40, 0x40},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// A reply longer than this is no palette reply: its bytes are passed on.
constexpr std::size_t kLongestReply = 64;

// One channel of 1 to 4 hex digits, scaled to 8 bits.
std::optional<std::uint8_t> Channel(std::string_view digits) {
  // Four digits at most keep the shift and the multiplication below well inside an unsigned int.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // Parsing must use up every digit, so "1g" fails instead of counting as 1.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const unsigned largest = (1u << (4 * digits.size())) - 1;
  // Adding half the divisor rounds to nearest: "f" gives 255, "8" gives (2040 + 7) / 15 = 136, and
  // "8000" gives 128.
  return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

}  // namespace

TerminalPalette DefaultPaletteOf(std::string_view term) {
  if (term.starts_with("linux")) return PcPaletteInAnsiOrder();
  if (term.starts_with("rxvt")) return kRxvtPalette;
  return kXtermPalette;
}

std::string PaletteQuery() {
  std::string query;
  for (int colour = 0; colour < 16; ++colour) {
    query += "\x1b]4;" + std::to_string(colour) + ";?\x07";
  }
  // The device attributes request goes last because terminals answer in order: its reply marks the
  // end even where the colour queries get no answer.
  return query + "\x1b[c";
}

std::optional<console::Rgb> ParseRgbColour(std::string_view text) {
  if (!text.starts_with("rgb:")) return std::nullopt;
  text.remove_prefix(4);
  std::uint8_t channels[3] = {};
  for (int index = 0; index < 3; ++index) {
    const std::size_t slash = text.find('/');
    // A slash must follow the first two channels and not the third, so "rgb:1/2" and "rgb:1/2/3/4"
    // both fail.
    if ((slash == std::string_view::npos) != (index == 2)) return std::nullopt;
    const auto channel = Channel(text.substr(0, slash));
    if (!channel) return std::nullopt;
    channels[index] = *channel;
    text.remove_prefix(slash == std::string_view::npos ? text.size() : slash + 1);
  }
  return console::Rgb{channels[0], channels[1], channels[2]};
}

void PaletteReplies::TakeReply(std::string_view reply) {
  if (!reply.starts_with("4;")) return;
  reply.remove_prefix(2);
  int colour = -1;
  const auto [end, error] = std::from_chars(reply.data(), reply.data() + reply.size(), colour);
  // The test for the end of the text must precede the look at *end, which would otherwise read
  // past it.
  if (error != std::errc() || colour < 0 || colour > 15 || end == reply.data() + reply.size() ||
      *end != ';') {
    return;
  }
  reply.remove_prefix(static_cast<std::size_t>(end - reply.data()) + 1);
  if (const auto rgb = ParseRgbColour(reply)) {
    palette_[static_cast<std::size_t>(colour)] = *rgb;
    ++answered_;
  }
}

bool PaletteReplies::Take(std::string_view bytes) {
  // What an earlier call left unfinished comes first, so a reply split between two reads is joined
  // again.
  pending_ += bytes;
  std::size_t at = 0;
  while (at < pending_.size()) {
    if (done_ || pending_[at] != kEscape) {
      other_ += pending_[at++];
      continue;
    }
    if (at + 1 == pending_.size()) break;  // the rest may still come
    const char kind = pending_[at + 1];
    if (kind == ']') {
      const std::size_t bell = pending_.find(kBell, at + 2);
      const std::size_t st = pending_.find("\x1b\\", at + 2);
      // npos is the largest value, so the minimum is whichever terminator comes first, or npos
      // when neither has arrived.
      const std::size_t end = std::min(bell, st);
      if (end == std::string::npos) {
        if (pending_.size() - at > kLongestReply) {
          // Only the ESC is released here; the bytes after it then pass as ordinary input on the
          // next rounds.
          other_ += pending_[at++];
          continue;
        }
        break;
      }
      TakeReply(std::string_view(pending_).substr(at + 2, end - at - 2));
      at = end + (end == bell ? 1 : 2);
    } else if (kind == '[') {
      std::size_t final_byte = at + 2;
      // The search starts after the "[", which itself lies in the range of final bytes and would
      // end the sequence at once.
      while (final_byte < pending_.size() &&
             (pending_[final_byte] < 0x40 || pending_[final_byte] > 0x7E)) {
        ++final_byte;
      }
      if (final_byte == pending_.size()) break;
      const std::string_view sequence = std::string_view(pending_).substr(at, final_byte - at + 1);
      if (sequence.starts_with("\x1b[?") && sequence.ends_with('c')) {
        done_ = true;
      } else {
        other_ += sequence;  // a key typed meanwhile
      }
      at = final_byte + 1;
    } else {
      // Passes on the ESC alone; the byte after it is examined afresh, as it may be an ESC that
      // starts a reply.
      other_ += pending_[at++];
    }
  }
  // Drops what has been dealt with; anything left starts with an ESC whose sequence is incomplete.
  pending_.erase(0, at);
  return done_;
}

}  // namespace verdure::terminal
