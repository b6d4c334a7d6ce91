// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/iterm2.hpp"

#include "terminal/picture/base64.hpp"

namespace verdure::terminal {

std::string Iterm2Image(std::span<const std::uint8_t> png, int rows, int columns) {
  // Widths and heights without a unit count cells.
  return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
         ";width=" + std::to_string(columns) + ";height=" + std::to_string(rows) +
         ";preserveAspectRatio=0:" + Base64(png) + "\a";
}

}  // namespace verdure::terminal
