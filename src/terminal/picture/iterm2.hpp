// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as an iTerm2 inline image: a PNG of its own 320x200 pixels, which the terminal
// scales onto the cells it covers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace verdure::terminal {

// The inline image of `png` over `rows` x `columns` cells from the cursor, filling them: the
// picture's 320x200 pixels take the 4:3 shape of the cells, as the screen they were drawn
// for showed them, so the image's own aspect ratio is not kept (preserveAspectRatio=0).
std::string Iterm2Image(std::span<const std::uint8_t> png, int rows, int columns);

}  // namespace verdure::terminal
