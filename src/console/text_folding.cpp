// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_folding.hpp"

#include <bit>
#include <cstring>

namespace verdure::cp437 {
namespace {

// Sixteen bytes, for the compiler's vector operations (GCC's and clang's vector extension).
using Bytes = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kWidth = sizeof(Bytes);
constexpr std::uint64_t kHighBits = 0x8080808080808080;  // the top bit of each of eight bytes

// Sixteen bytes folded at once as ASCII: letters small, digits kept, the rest (the bytes from
// 0x80 too) blanks.
Bytes FoldAscii(Bytes x) {
  const Bytes small = x | 0x20;
  // Each comparison gives a byte of all ones where it holds.
  const auto letters = reinterpret_cast<Bytes>(static_cast<Bytes>(small - 'a') < 26);
  const auto digits = reinterpret_cast<Bytes>(static_cast<Bytes>(x - '0') < 10);
  return (small & letters) | (x & digits) | (static_cast<Bytes>(~(letters | digits)) & ' ');
}

}  // namespace

void FoldForSearch(std::string_view text, char* out) {
  // Sixteen bytes at a time by arithmetic; then the bytes from 0x80, a few in any text, by
  // the table.
  std::size_t i = 0;
  for (; i + kWidth <= text.size(); i += kWidth) {
    Bytes x;
    std::memcpy(&x, text.data() + i, kWidth);
    const Bytes folded = FoldAscii(x);
    std::memcpy(out + i, &folded, kWidth);
    std::uint64_t halves[2];
    std::memcpy(halves, &x, sizeof halves);
    if (((halves[0] | halves[1]) & kHighBits) == 0) continue;
    for (std::size_t half = i; half < i + kWidth; half += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, text.data() + half, 8);
      // The high bit of each byte from 0x80, in its place.
      for (std::uint64_t high = bytes & kHighBits; high != 0; high &= high - 1) {
        const std::size_t at = half + static_cast<std::size_t>(std::countr_zero(high)) / 8;
        out[at] = kSearchFolding[static_cast<std::uint8_t>(text[at])];
      }
    }
  }
  for (; i < text.size(); ++i) out[i] = kSearchFolding[static_cast<std::uint8_t>(text[i])];
}

std::string FoldForSearch(std::string_view text) {
  std::string folded(text.size(), ' ');
  FoldForSearch(text, folded.data());
  return folded;
}

}  // namespace verdure::cp437
