// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/picture_pixels.hpp"

namespace verdure::terminal {

// Entry i is the colour of pixel value i; the PNG palette and the sixel registers both rely on
// this order.
std::array<console::Rgb, 4> PictureRgbs(console::PictureColours colours) {
  std::array<console::Rgb, 4> rgbs{};
  for (int value = 0; value < 4; ++value) {
    rgbs[static_cast<std::size_t>(value)] =
        console::kPalette[console::PictureColourOf(colours, value)];
  }
  return rgbs;
}

std::vector<std::uint8_t> ScaledPixelValues(const console::PictureMemory& picture, int width,
                                            int height) {
  // The picture's column under the centre of each column of the image.
  std::vector<int> columns;
  columns.reserve(static_cast<std::size_t>(width));
  // Doubling keeps the half-pixel centre in integers: at width 640, x = 1 gives 960 / 1280 = 0 and
  // x = 2 gives 1600 / 1280 = 1. The last x stays below the picture's width, and a zero width
  // never reaches the division.
  for (int x = 0; x < width; ++x)
    columns.push_back((2 * x + 1) * console::kPictureWidth / (2 * width));
  std::vector<std::uint8_t> values;
  values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // At height 240, y = 2 and y = 3 both give row 2.
    const int row = (2 * y + 1) * console::kPictureHeight / (2 * height);
    for (const int column : columns) {
      values.push_back(static_cast<std::uint8_t>(console::PixelValueAt(picture, column, row)));
    }
  }
  return values;
}

}  // namespace verdure::terminal
