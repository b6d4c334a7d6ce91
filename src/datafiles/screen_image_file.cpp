// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/screen_image_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "system/io_loops.hpp"
#include "system/regular_file.hpp"

namespace verdure::datafiles {
namespace {

using console::FatalError;
using console::kPictureMemorySize;

// Data is read and shown in pieces of this size, so the picture builds up as it arrives.
constexpr std::size_t kPieceSize = 4096;

std::uint16_t WordAt(const ScreenImageHeaderBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void PutWord(ScreenImageHeaderBytes& bytes, std::size_t at, std::uint16_t word) {
  bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
}

// True when the directory that would hold `path` is missing; a working directory that
// was removed counts as missing, though the process still stands in it.
bool DirectoryIsMissing(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  struct stat status {};
  return ::stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_nlink == 0;
}

FatalError OpenErrorOf(int error, const std::filesystem::path& path) {
  if (error == ENOTDIR) return FatalError::kPathNotFound;
  if (error == ENOENT) {
    return DirectoryIsMissing(path) ? FatalError::kPathNotFound : FatalError::kFileNotFound;
  }
  return FatalError::kPathFileAccessError;
}

// Fills `buffer` from the file; false when the file ends first or a read fails, with
// `filled` telling how much arrived.
bool ReadFully(int fd, std::span<std::uint8_t> buffer, std::size_t& filled) {
  const system::ReadOutcome read =
      system::ReadFully(fd, std::span(reinterpret_cast<char*>(buffer.data()), buffer.size()));
  filled = read.count;
  return read.count == buffer.size();
}

// Hands on the part of `bytes` that falls inside the picture memory.
void StoreInsideMemory(const PictureMemorySink& store, std::size_t offset,
                       std::span<const std::uint8_t> bytes) {
  if (offset >= kPictureMemorySize) return;
  const std::size_t count = std::min(bytes.size(), kPictureMemorySize - offset);
  if (count > 0) store(offset, bytes.first(count));
}

}  // namespace

ScreenImageHeaderBytes EncodeScreenImageHeader(const ScreenImageHeader& header) {
  ScreenImageHeaderBytes bytes{};
  bytes[0] = header.type;
  PutWord(bytes, 1, header.segment);
  PutWord(bytes, 3, header.offset);
  PutWord(bytes, 5, header.length);
  return bytes;
}

ScreenImageHeader DecodeScreenImageHeader(const ScreenImageHeaderBytes& bytes) {
  return {bytes[0], WordAt(bytes, 1), WordAt(bytes, 3), WordAt(bytes, 5)};
}

std::vector<std::uint8_t> EncodeScreenImageFile(const console::PictureMemory& memory) {
  const ScreenImageHeaderBytes header =
      EncodeScreenImageHeader({.length = static_cast<std::uint16_t>(kPictureMemorySize)});
  std::vector<std::uint8_t> file(header.size() + memory.size());
  std::copy(memory.begin(), memory.end(), std::copy(header.begin(), header.end(), file.begin()));
  return file;
}

std::optional<FatalError> LoadScreenImageFile(const std::filesystem::path& path,
                                              const PictureMemorySink& store) {
  const system::OpenedFile opened = system::OpenRegularFile(path);
  if (opened.not_regular) return FatalError::kBadFileMode;
  if (!opened) return OpenErrorOf(opened.error, path);
  const system::FileDescriptor& file = opened.descriptor;

  ScreenImageHeaderBytes header_bytes{};
  std::size_t filled = 0;
  if (!ReadFully(file.get(), header_bytes, filled)) return FatalError::kBadFileMode;
  const ScreenImageHeader header = DecodeScreenImageHeader(header_bytes);

  std::array<std::uint8_t, kPieceSize> piece{};
  for (std::size_t done = 0; done < header.length; done += filled) {
    const std::size_t wanted = std::min(piece.size(), header.length - done);
    const bool complete = ReadFully(file.get(), std::span(piece).first(wanted), filled);
    StoreInsideMemory(store, header.offset + done, std::span(piece).first(filled));
    if (!complete) return FatalError::kBadFileMode;
  }
  return std::nullopt;
}

}  // namespace verdure::datafiles
