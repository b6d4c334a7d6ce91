// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a font file: plain or gzip-compressed, through zlib. Kept apart from the parser so
// that a back end with its font in memory (the web page's) needs no zlib.
#include "window/psf_font_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <utility>
#include <vector>

namespace verdure::window {
namespace {

// Console fonts hold at most 512 glyphs of a few dozen bytes and their table; anything
// larger is not one.
constexpr std::size_t kLargestFontFile = 1 << 20;

// A descriptor that closes itself.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::variant<std::vector<std::uint8_t>, FontError> ReadUncompressed(
    const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO in the font's place cannot hang the program.
  OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    return errno == ENOENT || errno == ENOTDIR ? FontError::kFileNotFound : FontError::kUnreadable;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return FontError::kUnreadable;
  // zlib reads a file that is not compressed as it is.
  gzFile compressed = gzdopen(file.get(), "rb");
  if (compressed == nullptr) return FontError::kUnreadable;
  file.release();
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
