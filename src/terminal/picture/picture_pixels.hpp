// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's pixels as an image takes them: the colours of its four pixel values, and its
// pixel values at any size, scaled without blending so that the image shows only those four.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/attribute.hpp"
#include "console/screen_model.hpp"

namespace verdure::terminal {

// The colour that each pixel value 0-3 shows under `colours`.
std::array<console::Rgb, 4> PictureRgbs(console::PictureColours colours);

// The picture's pixel values at `width` x `height`, one byte a pixel, row by row: each pixel
// takes the value of the picture's pixel under its centre (nearest neighbour). At 320x200
// they are the picture's own.
std::vector<std::uint8_t> ScaledPixelValues(const console::PictureMemory& picture, int width,
                                            int height);

}  // namespace verdure::terminal
