// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/title_picture_file.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "datafiles/screen_image_file.hpp"
#include "picture/picture_error.hpp"
#include "system/atomic_file.hpp"

namespace verdure::picture {
namespace {

using console::kPictureHeight;
using console::kPictureWidth;

// Converts between pixel values, one byte each, and the console's picture memory, and moves that
// memory to and from ScreenImageFiles. PictureMemoryOf and PixelValuesOf visit the same
// coordinates and share PixelIndex, so a pixel keeps its place in both directions: x 5, y 2 is
// index 2 * 320 + 5 = 645. Reading and writing turn the error results of the layers below into
// PictureToolError.
std::size_t PixelIndex(int x, int y) {
  return static_cast<std::size_t>(y * kPictureWidth + x);
}

}  // namespace

// `values` must have its full kPixelCount entries, since the indexing does not check the size.
console::PictureMemory PictureMemoryOf(const PixelValues& values) {
  console::PictureMemory memory{};
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x)
      console::SetPixelValue(memory, x, y, values[PixelIndex(x, y)]);
  }
  return memory;
}

PixelValues PixelValuesOf(const console::PictureMemory& memory) {
  PixelValues values(kPixelCount);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      values[PixelIndex(x, y)] = static_cast<std::uint8_t>(console::PixelValueAt(memory, x, y));
    }
  }
  return values;
}

console::PictureMemory ReadScreenImage(const std::filesystem::path& path) {
  // Starts as zeros, so bytes the loader does not deliver stay 0.
  console::PictureMemory memory{};
  const auto error = datafiles::LoadScreenImageFile(
      path, [&memory](std::size_t offset, std::span<const std::uint8_t> bytes) {
        // Each piece is placed by its own offset; offset plus length must stay within the picture
        // memory, as the copy does not check it.
        std::copy(bytes.begin(), bytes.end(), memory.begin() + static_cast<std::ptrdiff_t>(offset));
      });
  if (error) {
    throw PictureToolError("cannot load " + Quoted(path) + ": " +
                           std::string(console::MessageOf(*error)));
  }
  return memory;
}

void WriteScreenImage(const std::filesystem::path& path, const console::PictureMemory& memory) {
  const std::vector<std::uint8_t> file = datafiles::EncodeScreenImageFile(memory);
  // Whole or not at all: a program starting meanwhile reads the old picture or the new one.
  const int error = system::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  if (error != 0)
    throw PictureToolError("cannot write " + Quoted(path) + ": " + std::strerror(error));
}

}  // namespace verdure::picture
