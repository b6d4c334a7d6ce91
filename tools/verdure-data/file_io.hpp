// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files: whole, or piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "system/file_descriptor.hpp"

namespace verdure::datatool {

// A regular file open for reading. A name that leads to anything else (a folder, a FIFO, a
// device) is refused before it is read.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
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
  system::FileDescriptor descriptor_;
  std::uint64_t size_ = 0;
  std::string problem_;
};

// The largest file ReadWholeFile reads: the bundled sources are a few hundred kilobytes and
// the largest set the record files can hold is a few megabytes.
inline constexpr std::uint64_t kLargestSource = 16 * 1024 * 1024;

// The bytes of a regular file of at most kLargestSource bytes; nothing, with `problem` set,
// when it is larger (told before any of it is read) or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& problem);

}  // namespace verdure::datatool
