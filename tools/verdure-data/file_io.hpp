// Reading files: whole, or piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace verdure::datatool {

// A regular file open for reading. A name that leads to anything else (a folder, a FIFO, a
// device) is refused before it is read.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Empty while all is well; else why the file could not be opened or read.
  const std::string& problem() const { return problem_; }
  // The size of the file when it was opened.
  std::uint64_t size() const { return size_; }
  // Reads up to `bytes.size()` bytes, fewer only at the end of the file: their count, or
  // nothing when the read fails.
  std::optional<std::size_t> Read(std::span<char> bytes);

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  std::string problem_;
};

// The bytes of a regular file; nothing, with `problem` set, when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& problem);

}  // namespace verdure::datatool
