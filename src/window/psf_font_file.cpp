// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a font file: plain, or gzip-compressed through zlib, which is loaded only to read a
// compressed file (so that the terminal program, which reads no font, never loads it). Kept
// apart from the parser so that a back end with its font in memory (the web page's) needs no
// zlib.
#include "window/psf_font_file.hpp"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <vector>

#include "frame/psf_font.hpp"
#include "system/io_loops.hpp"
#include "system/regular_file.hpp"
#include "system/shared_library.hpp"

namespace verdure::window {
namespace {

// Console fonts hold at most 512 glyphs of a few dozen bytes and their table; anything
// larger is not one.
constexpr std::size_t kLargestFontFile = 1 << 20;

// zlib's stable name, and the functions read through it.
constexpr const char* kZlibName = "libz.so.1";

struct Zlib {
  decltype(&::gzdopen) gzdopen = nullptr;
  decltype(&::gzread) gzread = nullptr;
  decltype(&::gzclose) gzclose = nullptr;
};

// zlib, loaded once and kept; nothing when it cannot be loaded.
const Zlib* LoadZlib() {
  static const std::optional<Zlib> zlib = []() -> std::optional<Zlib> {
    static system::SharedLibrary library =
        system::SharedLibrary::Load(kZlibName, system::SharedLibrary::Unloading::kNever);
    Zlib functions;
    library.Bind("gzdopen", functions.gzdopen)
        .Bind("gzread", functions.gzread)
        .Bind("gzclose", functions.gzclose);
    if (!library.Complete()) return std::nullopt;
    return functions;
  }();
  return zlib ? &*zlib : nullptr;
}

// Whether the file starts as gzip's do.
bool IsCompressed(int descriptor) {
  std::array<char, 2> magic{};
  const system::ReadOutcome read = system::ReadFullyAt(descriptor, magic, 0);
  return read.count == 2 && magic[0] == '\x1F' && magic[1] == '\x8B';
}

// At most one byte more than the largest font file, so that a larger one is known as such.
std::variant<std::vector<std::uint8_t>, FontError> ReadPlain(int descriptor) {
  std::vector<char> bytes(kLargestFontFile + 1);
  const system::ReadOutcome read = system::ReadFullyAt(descriptor, bytes, 0);
  if (read.error != 0) return FontError::kUnreadable;
  return std::vector<std::uint8_t>(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(read.count));
}

std::variant<std::vector<std::uint8_t>, FontError> ReadCompressed(system::FileDescriptor file) {
  const Zlib* zlib = LoadZlib();
  if (zlib == nullptr) return FontError::kUnreadable;
  gzFile compressed = zlib->gzdopen(file.get(), "rb");
  if (compressed == nullptr) return FontError::kUnreadable;
  file.Release();
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk;
  int count = 0;
  while (bytes.size() <= kLargestFontFile &&
         (count = zlib->gzread(compressed, chunk.data(), static_cast<unsigned>(chunk.size()))) >
             0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  zlib->gzclose(compressed);
  if (count < 0) return FontError::kUnreadable;
  return bytes;
}

std::variant<std::vector<std::uint8_t>, FontError> ReadUncompressed(
    const std::filesystem::path& path) {
  system::OpenedFile file = system::OpenRegularFile(path);
  if (!file) {
    return file.error == ENOENT || file.error == ENOTDIR ? FontError::kFileNotFound
                                                         : FontError::kUnreadable;
  }
  auto bytes = IsCompressed(file.descriptor.get()) ? ReadCompressed(std::move(file.descriptor))
                                                   : ReadPlain(file.descriptor.get());
  if (const auto* read = std::get_if<std::vector<std::uint8_t>>(&bytes);
      read != nullptr && read->size() > kLargestFontFile) {
    return FontError::kNotPsf;
  }
  return bytes;
}

}  // namespace

FontResult LoadFont(const std::filesystem::path& path) {
  auto bytes = ReadUncompressed(path);
  if (const FontError* error = std::get_if<FontError>(&bytes)) return *error;
  return ParseFont(std::get<std::vector<std::uint8_t>>(bytes));
}

}  // namespace verdure::window
