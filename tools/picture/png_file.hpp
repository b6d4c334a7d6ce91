// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing PNG pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "console/attribute.hpp"

namespace verdure::picture {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<console::Rgb> pixels;  // row by row, from the top left
};

// Reads a PNG that must be `width` by `height` pixels, as 8-bit RGB; transparent parts
// are laid over `background`. Throws PictureToolError for a file that cannot be read,
// is not a PNG, or has another size.
RgbImage ReadPng(const std::filesystem::path& path, int width, int height, console::Rgb background);

// Writes an indexed PNG: `indices` row by row into `palette`.
void WriteIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> indices, std::span<const console::Rgb> palette);

}  // namespace verdure::picture
