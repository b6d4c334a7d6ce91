// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/scaled_frame.hpp"

#include <algorithm>
#include <cmath>

namespace verdure::window::test {

// Maps the window pixel back into the frame and takes the four frame pixels around that place as
// the limits for each channel.
bool FitsScaledFrame(const Frame& frame, const Placement& placed, int x, int y, Pixel shown) {
  // The frame position of the pixel's centre, and the frame pixels on either side of it.
  const double fx = (x - placed.x + 0.5) * frame.width / placed.width - 0.5;
  // The halves turn indices into centres and back: at twice the frame's size, the second row down
  // lies at 1.5 / 2 - 0.5 = 0.25, between rows 0 and 1.
  const double fy = (y - placed.y + 0.5) * kFrameHeight / placed.height - 0.5;
  // The first row or column can fall below 0 (0.5 / 2 - 0.5 = -0.25), so the clamp keeps it
  // inside.
  const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, frame.width - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, kFrameHeight - 1);
  const int x1 = std::min(x0 + 1, frame.width - 1);
  const int y1 = std::min(y0 + 1, kFrameHeight - 1);
  const Pixel nearest[] = {frame.At(x0, y0), frame.At(x1, y0), frame.At(x0, y1), frame.At(x1, y1)};
  for (int shift : {0, 8, 16, 24}) {
    int low = 255;
    int high = 0;
    for (Pixel near : nearest) {
      low = std::min(low, static_cast<int>((near >> shift) & 0xFF));
      high = std::max(high, static_cast<int>((near >> shift) & 0xFF));
    }
    const int channel = static_cast<int>((shown >> shift) & 0xFF);
    if (channel < low || channel > high) return false;
  }
  return true;
}

}  // namespace verdure::window::test
