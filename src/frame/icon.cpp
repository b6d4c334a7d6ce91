// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/icon.hpp"

#include <array>

namespace verdure::window {

// Each icon pixel averages the block of picture pixels under it. No block may be empty, because
// its pixel count is a divisor, so the picture must be at least kIconSize wide and
// kIconPictureHeight high.
std::vector<Pixel> IconOf(const console::ScreenModel& model) {
  std::vector<Pixel> icon(static_cast<std::size_t>(kIconSize * kIconSize), 0);
  const int top = (kIconSize - kIconPictureHeight) / 2;
  for (int y = 0; y < kIconPictureHeight; ++y) {
    // A block ends where the next begins, so blocks neither overlap nor leave gaps when the sizes
    // do not divide evenly: of 200 picture rows, icon row 0 covers rows 0-3 and row 5 covers
    // 20-24.
    const int first_row = y * console::kPictureHeight / kIconPictureHeight;
    const int end_row = (y + 1) * console::kPictureHeight / kIconPictureHeight;
    for (int x = 0; x < kIconSize; ++x) {
      const int first_column = x * console::kPictureWidth / kIconSize;
      const int end_column = (x + 1) * console::kPictureWidth / kIconSize;
      std::array<int, 3> sum{};
      int count = 0;
      for (int row = first_row; row < end_row; ++row) {
        for (int column = first_column; column < end_column; ++column) {
          const int value = console::PixelValueAt(model.picture, column, row);
          const console::Rgb rgb =
              console::kPalette[console::PictureColourOf(model.picture_colours, value)];
          sum[0] += rgb.red;
          sum[1] += rgb.green;
          sum[2] += rgb.blue;
          ++count;
        }
      }
      const auto average = [&](int channel) {
        // Adding half the count rounds to nearest: 50 over 20 pixels gives 3, not 2.
        return static_cast<std::uint8_t>((sum[static_cast<std::size_t>(channel)] + count / 2) /
                                         count);
      };
      icon[static_cast<std::size_t>((top + y) * kIconSize + x)] =
          PixelOf({average(0), average(1), average(2)});
    }
  }
  return icon;
}

}  // namespace verdure::window
