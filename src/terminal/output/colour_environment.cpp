// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output/colour_environment.hpp"

#include <string_view>

namespace verdure::terminal {

// Decides the colour tier from values passed in and spells direct colours as escape sequences; it
// reads no environment itself.
ColourTier ColourTierInEnvironment(ColourTier from_terminfo, const char* no_color,
                                   const char* colorterm) {
  if (no_color != nullptr && *no_color != '\0') return ColourTier::kMonochrome;
  // Tested before COLORTERM is looked at: a monochrome entry stays monochrome, and no string_view
  // is built from a null pointer.
  if (from_terminfo == ColourTier::kMonochrome || colorterm == nullptr) return from_terminfo;
  const std::string_view claimed = colorterm;
  return claimed == "truecolor" || claimed == "24bit" ? ColourTier::kDirect : from_terminfo;
}

std::string DirectColourSetting(bool foreground, int rgb) {
  // 0xAA5500 as foreground gives ESC[38;2;170;85;0m.
  return std::string("\x1b[") + (foreground ? "38" : "48") + ";2;" +
         std::to_string(rgb >> 16 & 0xFF) + ";" + std::to_string(rgb >> 8 & 0xFF) + ";" +
         std::to_string(rgb & 0xFF) + "m";
}

}  // namespace verdure::terminal
