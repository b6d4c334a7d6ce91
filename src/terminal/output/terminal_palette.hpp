// SPDX-License-Identifier: GPL-3.0-or-later
// What a terminal shows for its ANSI colours 0-15: asked of the terminal, else the usual
// default palette of its type.
//
// The question is an OSC 4 query for each of the sixteen colours followed by a request for the
// device's attributes, which every terminal answers: the attributes' reply coming first, or
// alone, says that no palette answer is coming, with no need to wait for one. Each colour the
// terminal answers replaces the default one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/output/colour_scheme.hpp"

namespace verdure::terminal {

// The default palette of a terminal type: the VGA's for the Linux console, rxvt's for rxvt and
// its descendants, xterm's for every other.
TerminalPalette DefaultPaletteOf(std::string_view term);

// The bytes that ask the terminal for its palette, then for its attributes.
std::string PaletteQuery();

// Reads the terminal's replies to PaletteQuery from the bytes it sends, which may be split
// anywhere; whatever else comes (keys typed meanwhile) is kept aside.
class PaletteReplies {
 public:
  explicit PaletteReplies(TerminalPalette defaults) : palette_(defaults) {}

  // Takes the next bytes; true once the attributes' reply has come.
  bool Take(std::string_view bytes);
  const TerminalPalette& palette() const { return palette_; }
  // The bytes that were not a reply, in the order they came.
  const std::string& other_bytes() const { return other_; }
  // The number of colours the terminal told.
  int answered() const { return answered_; }

 private:
  void TakeReply(std::string_view reply);

  TerminalPalette palette_;
  std::string pending_;  // a reply begun and not yet ended
  std::string other_;
  int answered_ = 0;
  bool done_ = false;
};

// The colour as terminals answer a colour query: "rgb:R/G/B" with 1 to 4 hex
// digits per channel.
std::optional<console::Rgb> ParseRgbColour(std::string_view text);

}  // namespace verdure::terminal
