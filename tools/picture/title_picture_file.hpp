// SPDX-License-Identifier: GPL-3.0-or-later
// Title pictures as pixel values and as ScreenImageFiles of the picture memory.
#pragma once

#include <filesystem>

#include "console/screen_model.hpp"
#include "picture/title_palette.hpp"

namespace verdure::picture {

inline constexpr std::size_t kPixelCount =
    static_cast<std::size_t>(console::kPictureWidth) * console::kPictureHeight;

// The picture memory showing `values` (kPixelCount of them); the bytes that are not
// shown stay 0.
console::PictureMemory PictureMemoryOf(const PixelValues& values);
// The value of every shown pixel of `memory`.
PixelValues PixelValuesOf(const console::PictureMemory& memory);

// Loads a ScreenImageFile as the program does; throws PictureToolError where the
// program would report a fatal error.
console::PictureMemory ReadScreenImage(const std::filesystem::path& path);
// Writes the whole picture memory as a ScreenImageFile (segment 0xB800, offset 0).
void WriteScreenImage(const std::filesystem::path& path, const console::PictureMemory& memory);

}  // namespace verdure::picture
