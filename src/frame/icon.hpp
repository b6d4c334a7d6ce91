// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: the title picture, made small.
#pragma once

#include <vector>

#include "console/screen_model.hpp"
#include "frame/frame.hpp"

namespace verdure::window {

inline constexpr int kIconSize = 64;
// The picture keeps its 4:3 shape in the square icon, transparent above and below.
inline constexpr int kIconPictureHeight = kIconSize * 3 / 4;

// The picture of `model` as a kIconSize x kIconSize icon, each pixel the average colour of
// the picture pixels it covers; the rows above and below the picture are transparent (0).
std::vector<Pixel> IconOf(const console::ScreenModel& model);

}  // namespace verdure::window
