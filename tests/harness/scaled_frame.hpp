// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame scaled into a window may show at each pixel, whatever the scaling's details:
// each channel between those of the frame pixels nearest to the pixel's place, as any
// blend of neighbours (and any repetition of one) gives.
#pragma once

#include "frame/frame.hpp"
#include "frame/sharp_scaler.hpp"

namespace verdure::window::test {

// Whether `shown` at (x, y) of the window fits `frame` placed at `placed`.
bool FitsScaledFrame(const Frame& frame, const Placement& placed, int x, int y, Pixel shown);

}  // namespace verdure::window::test
