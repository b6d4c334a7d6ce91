#include "verdure-data/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace verdure::datatool {

InputFile::InputFile(const std::filesystem::path& path) {
  // Looked at before it is opened, as opening a device may act on it; O_NONBLOCK keeps the
  // open from waiting should a FIFO take the name in between, and fstat catches that.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    problem_ = std::strerror(errno);
    return;
  }
  if (S_ISREG(status.st_mode)) {
    descriptor_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor_ < 0 || fstat(descriptor_, &status) != 0) {
      problem_ = std::strerror(errno);
      return;
    }
  }
  if (!S_ISREG(status.st_mode)) {
    problem_ = "not a regular file";
    return;
  }
  size_ = static_cast<std::uint64_t>(status.st_size);
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::optional<std::size_t> InputFile::Read(std::span<char> bytes) {
  if (!problem_.empty()) return std::nullopt;
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t got = read(descriptor_, bytes.data() + count, bytes.size() - count);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem_ = std::strerror(errno);
      return std::nullopt;
    }
    count += static_cast<std::size_t>(got);
  }
  return count;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& problem) {
  InputFile file(path);
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    const auto count = file.Read(chunk);
    if (!count) {
      problem = file.problem();
      return std::nullopt;
    }
    bytes.append(chunk, *count);
    if (*count < sizeof chunk) return bytes;
  }
}

}  // namespace verdure::datatool
