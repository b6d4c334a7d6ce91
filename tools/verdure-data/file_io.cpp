// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/file_io.hpp"

#include <cstring>

#include "system/io_loops.hpp"
#include "system/regular_file.hpp"

namespace verdure::datatool {

// Reads regular files and keeps failures as text: the constructor either fills descriptor_ and
// size_ or leaves a reason in problem_, and Read leaves the descriptor alone once problem_ is set.
// ReadWholeFile relies on this, so a failed open surfaces through its first Read.
InputFile::InputFile(const std::filesystem::path& path) {
  system::OpenedFile opened = system::OpenRegularFile(path);
  if (opened.not_regular) {
    problem_ = "not a regular file";
    return;
  }
  if (!opened) {
    problem_ = std::strerror(opened.error);
    return;
  }
  descriptor_ = std::move(opened.descriptor);
  size_ = static_cast<std::uint64_t>(opened.status.st_size);
}

std::optional<std::size_t> InputFile::Read(std::span<char> bytes) {
  if (!problem_.empty()) return std::nullopt;
  const system::ReadOutcome read = system::ReadFully(descriptor_.get(), bytes);
  if (read.error != 0) {
    problem_ = std::strerror(read.error);
    return std::nullopt;
  }
  return read.count;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& problem) {
  InputFile file(path);
  // After a failed open the size means nothing, so this check is passed over and the loop reports
  // the problem.
  if (file.problem().empty() && file.size() > kLargestSource) {
    problem = "larger than any source can be (" + std::to_string(file.size()) + " bytes, at most " +
              std::to_string(kLargestSource) + ")";
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    const auto count = file.Read(chunk);
    if (!count) {
      problem = file.problem();
      return std::nullopt;
    }
    // The file may have grown since it was opened: never more than a source can hold.
    if (bytes.size() + *count > kLargestSource) {
      problem =
          "larger than any source can be (more than " + std::to_string(kLargestSource) + " bytes)";
      return std::nullopt;
    }
    bytes.append(chunk, *count);
    // A short chunk means the end of the file. A file of exactly 65536 bytes needs a second read,
    // which returns 0.
    if (*count < sizeof chunk) return bytes;
  }
}

}  // namespace verdure::datatool
