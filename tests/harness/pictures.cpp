// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/pictures.hpp"

namespace verdure::test {

// Divides the row number by the band height to get the pixel value: row 49 gives 0, row 50 gives
// 1, row 199 gives 3.
console::PictureMemory BandedPicture() {
  constexpr int kBandHeight = console::kPictureHeight / 4;
  console::PictureMemory memory{};
  for (int y = 0; y < console::kPictureHeight; ++y) {
    for (int x = 0; x < console::kPictureWidth; ++x) {
      console::SetPixelValue(memory, x, y, y / kBandHeight);
    }
  }
  return memory;
}

}  // namespace verdure::test
