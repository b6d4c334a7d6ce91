// SPDX-License-Identifier: GPL-3.0-or-later
// The four colours of the title picture and the mapping of any picture onto them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/attribute.hpp"
#include "console/screen_model.hpp"
#include "datafiles/title_picture.hpp"
#include "picture/png_file.hpp"

namespace verdure::picture {

inline constexpr int kPixelValues = 4;

// The colours that pixel values 0-3 show under the start-up's picture colours: light
// grey, green, red, brown.
inline constexpr std::array<console::Rgb, kPixelValues> kTitlePalette = [] {
  std::array<console::Rgb, kPixelValues> palette{};
  for (int value = 0; value < kPixelValues; ++value) {
    palette[static_cast<std::size_t>(value)] =
        console::kPalette[console::PictureColourOf(datafiles::kTitlePictureColours, value)];
  }
  return palette;
}();

// One pixel value 0-3 a pixel, row by row from the top left.
using PixelValues = std::vector<std::uint8_t>;

enum class Dithering { kNone, kFloydSteinberg };

// Each pixel's nearest title colour; with Floyd-Steinberg dithering, each pixel's
// difference from its colour is spread over the pixels right of it and below it.
PixelValues MapToTitlePalette(const RgbImage& image, Dithering dithering);

}  // namespace verdure::picture
