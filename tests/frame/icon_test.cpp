// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: the title picture, small, its shape kept.
#include "frame/icon.hpp"

#include <gtest/gtest.h>

namespace verdure::window {
namespace {

// Paints the left half of the picture with pixel value 1 and the right half with 2, which colour
// set 2 shows as green and red, then compares every pixel of the icon. The size is asserted before
// the loops because they index the icon by it.
TEST(IconTest, ShowsThePictureInItsColoursBetweenTransparentBands) {
  console::ScreenModel model;
  model.mode = console::DisplayMode::kPicture;
  model.picture_colours = {.background = console::kWhite, .colour_set = 2};
  for (int y = 0; y < console::kPictureHeight; ++y) {
    for (int x = 0; x < console::kPictureWidth; ++x) {
      console::SetPixelValue(model.picture, x, y, x < console::kPictureWidth / 2 ? 1 : 2);
    }
  }
  const std::vector<Pixel> icon = IconOf(model);
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(kIconSize * kIconSize));
  const int top = (kIconSize - kIconPictureHeight) / 2;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      // Zero is the fully transparent pixel. The model's background is white, so bands filled with
      // the background colour would not pass.
      const Pixel expected = y < top || y >= top + kIconPictureHeight ? 0
                             : x < kIconSize / 2                      ? ColourPixel(console::kGreen)
                                                                      : ColourPixel(console::kRed);
      ASSERT_EQ(icon[static_cast<std::size_t>(y * kIconSize + x)], expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace verdure::window
