// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a font file: plain or gzip-compressed, through zlib. Kept apart from the parser so
// that a back end with its font in memory (the web page's) needs no zlib.
#include "window/psf_font_file.hpp"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <vector>

#include "frame/psf_font.hpp"
#include "system/regular_file.hpp"

namespace verdure::window {
namespace {

// Console fonts hold at most 512 glyphs of a few dozen bytes and their table; anything
// larger is not one.
constexpr std::size_t kLargestFontFile = 1 << 20;

std::variant<std::vector<std::uint8_t>, FontError> ReadUncompressed(
    const std::filesystem::path& path) {
  system::OpenedFile file = system::OpenRegularFile(path);
  if (!file) {
    return file.error == ENOENT || file.error == ENOTDIR ? FontError::kFileNotFound
                                                         : FontError::kUnreadable;
  }
  // zlib reads a file that is not compressed as it is.
  gzFile compressed = gzdopen(file.descriptor.get(), "rb");
  if (compressed == nullptr) return FontError::kUnreadable;
  file.descriptor.Release();
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk;
  int count = 0;
  while (bytes.size() <= kLargestFontFile &&
         (count = gzread(compressed, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  gzclose(compressed);
  if (count < 0) return FontError::kUnreadable;
  if (bytes.size() > kLargestFontFile) return FontError::kNotPsf;
  return bytes;
}

}  // namespace

FontResult LoadFont(const std::filesystem::path& path) {
  auto bytes = ReadUncompressed(path);
  if (const FontError* error = std::get_if<FontError>(&bytes)) return *error;
  return ParseFont(std::get<std::vector<std::uint8_t>>(bytes));
}

}  // namespace verdure::window
