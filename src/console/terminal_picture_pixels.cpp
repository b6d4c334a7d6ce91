/*
 * Turns picture memory into the raw material of an image: one function resolves the four pixel
 * values to palette colours, the other samples those values row by row at the image's size,
 * without blending.
 */
#include "console/terminal_picture_pixels.hpp"

namespace verdure::console::terminal {

std::array<Rgb, 4> PictureRgbs(PictureColours colours) {
  std::array<Rgb, 4> rgbs{};
  for (int value = 0; value < 4; ++value) {
    rgbs[static_cast<std::size_t>(value)] = kPalette[PictureColourOf(colours, value)];
  }
  return rgbs;
}

std::vector<std::uint8_t> ScaledPixelValues(const PictureMemory& picture, int width, int height) {
  // The picture's column under the centre of each column of the image.
  std::vector<int> columns;
  columns.reserve(static_cast<std::size_t>(width));
  // Doubling keeps the half-pixel centre in integers: at width 640, x = 639 gives 1279 * 320 /
  // 1280 = 319, the last column.
  for (int x = 0; x < width; ++x) columns.push_back((2 * x + 1) * kPictureWidth / (2 * width));
  std::vector<std::uint8_t> values;
  values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int row = (2 * y + 1) * kPictureHeight / (2 * height);
    for (const int column : columns) {
      values.push_back(static_cast<std::uint8_t>(PixelValueAt(picture, column, row)));
    }
  }
  return values;
}

}  // namespace verdure::console::terminal
