// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a font file: plain, or gzip-compressed through zlib, which is loaded only to read a
// compressed file (so that the terminal program, which reads no font, never loads it). Kept
// apart from the parser so that a back end with its font in memory (the web page's) needs no
// zlib.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "window/psf_font.hpp"

namespace verdure::window {
namespace {

// Console fonts hold at most 512 glyphs of a few dozen bytes and their table; anything
// larger is not one.
constexpr std::size_t kLargestFontFile = 1 << 20;

// zlib's stable name, and the functions read through it.
constexpr const char* kZlibName = "libz.so.1";

struct Zlib {
  decltype(&::gzdopen) gzdopen;
  decltype(&::gzread) gzread;
  decltype(&::gzclose) gzclose;
};

template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// zlib, loaded once and kept; nothing when it cannot be loaded.
const Zlib* LoadZlib() {
  static const std::optional<Zlib> zlib = []() -> std::optional<Zlib> {
    void* handle = dlopen(kZlibName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    Zlib functions{};
    if (!Bind(handle, "gzdopen", functions.gzdopen) || !Bind(handle, "gzread", functions.gzread) ||
        !Bind(handle, "gzclose", functions.gzclose)) {
      dlclose(handle);
      return std::nullopt;
    }
    return functions;
  }();
  return zlib ? &*zlib : nullptr;
}

// Whether the file starts as gzip's do.
bool IsCompressed(int fd) {
  std::array<unsigned char, 2> magic{};
  return pread(fd, magic.data(), magic.size(), 0) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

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
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk;
  if (!IsCompressed(file.get())) {
    ssize_t count = 0;
    while (bytes.size() <= kLargestFontFile &&
           (count = read(file.get(), chunk.data(), chunk.size())) != 0) {
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return FontError::kUnreadable;
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
  } else {
    const Zlib* zlib = LoadZlib();
    if (zlib == nullptr) return FontError::kUnreadable;
    gzFile compressed = zlib->gzdopen(file.get(), "rb");
    if (compressed == nullptr) return FontError::kUnreadable;
    file.release();
    int count = 0;
    while (bytes.size() <= kLargestFontFile &&
           (count = zlib->gzread(compressed, chunk.data(), static_cast<unsigned>(chunk.size()))) >
               0) {
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    zlib->gzclose(compressed);
    if (count < 0) return FontError::kUnreadable;
  }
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
