// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenImageFile: a memory image with a 7-byte header, the format of the title picture.
//
// Header: a type byte (0xFD from the matching save operation; never tested), then three
// little-endian 16-bit words: the segment and offset of the load address and the length N
// of the data. The N data bytes follow; byte k belongs at offset + k.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/fatal_error.hpp"
#include "console/screen_model.hpp"

namespace verdure::datafiles {

inline constexpr std::uint8_t kScreenImageType = 0xFD;
// The segment of the picture memory of the 320x200 four-colour mode.
inline constexpr std::uint16_t kPictureSegment = 0xB800;
inline constexpr std::size_t kScreenImageHeaderSize = 7;

struct ScreenImageHeader {
  std::uint8_t type = kScreenImageType;
  std::uint16_t segment = kPictureSegment;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  friend constexpr bool operator==(const ScreenImageHeader&, const ScreenImageHeader&) = default;
};

using ScreenImageHeaderBytes = std::array<std::uint8_t, kScreenImageHeaderSize>;

ScreenImageHeaderBytes EncodeScreenImageHeader(const ScreenImageHeader& header);
ScreenImageHeader DecodeScreenImageHeader(const ScreenImageHeaderBytes& bytes);

// A whole file holding the picture memory: segment 0xB800, offset 0, all 16,384 bytes.
std::vector<std::uint8_t> EncodeScreenImageFile(const console::PictureMemory& memory);

// Receives the data of a load: bytes for the picture memory from `offset`, always inside it.
using PictureMemorySink =
    std::function<void(std::size_t offset, std::span<const std::uint8_t> bytes)>;

// Loads the file at `path` into the picture memory through `store`, chunk by chunk as it
// is read, at the header's offset whatever segment the header names. Bytes meant for
// beyond the memory's end are read and dropped. On a failure the bytes read so far have
// been stored. Never blocks on a FIFO or device; the file is closed before it returns.
// Failures: kFileNotFound (the file does not exist), kPathNotFound (its directory does not),
// kPathFileAccessError (it exists but may not be opened), kBadFileMode (not a readable
// regular file, or shorter than its header says).
std::optional<console::FatalError> LoadScreenImageFile(const std::filesystem::path& path,
                                                       const PictureMemorySink& store);

}  // namespace verdure::datafiles
