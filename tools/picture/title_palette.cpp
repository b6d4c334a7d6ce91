// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/title_palette.hpp"

#include <algorithm>
#include <limits>

namespace verdure::picture {
namespace {

using Channels = std::array<float, 3>;

// Floats, because dithering adds sixteenths of differences and can take a channel below 0 or above
// 255 for a while.
Channels ChannelsOf(console::Rgb colour) {
  return {static_cast<float>(colour.red), static_cast<float>(colour.green),
          static_cast<float>(colour.blue)};
}

// Compares squared distances, which rank as the distances do without a square root: channel
// differences of 3, 4 and 0 give 25. The strict comparison keeps the lower value on a tie.
std::uint8_t NearestValue(const Channels& colour) {
  std::uint8_t nearest = 0;
  float nearest_distance = std::numeric_limits<float>::max();
  for (std::uint8_t value = 0; value < kPixelValues; ++value) {
    const Channels candidate = ChannelsOf(kTitlePalette[value]);
    float distance = 0;
    for (std::size_t c = 0; c < colour.size(); ++c) {
      distance += (colour[c] - candidate[c]) * (colour[c] - candidate[c]);
    }
    if (distance < nearest_distance) {
      nearest = value;
      nearest_distance = distance;
    }
  }
  return nearest;
}

struct ErrorShare {
  int dx;
  int dy;
  float weight;
};

// The weights add up to 16/16, and each target comes later in the scan than the current pixel, so
// no finished pixel changes. A channel error of 32 is passed on as 14, 6, 10 and 2.
constexpr ErrorShare kFloydSteinberg[] = {
    {1, 0, 7.0f / 16}, {-1, 1, 3.0f / 16}, {0, 1, 5.0f / 16}, {1, 1, 1.0f / 16}};

}  // namespace

PixelValues MapToTitlePalette(const RgbImage& image, Dithering dithering) {
  // A working copy that collects the spread errors; `image` itself stays unchanged.
  std::vector<Channels> wanted(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), wanted.begin(), ChannelsOf);
  PixelValues values(image.pixels.size());
  auto index = [&image](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
           static_cast<std::size_t>(x);
  };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Channels& colour = wanted[index(x, y)];
      // Spread errors can push a channel past what any colour has; keep it in range.
      for (float& channel : colour) channel = std::clamp(channel, 0.0f, 255.0f);
      const std::uint8_t value = NearestValue(colour);
      values[index(x, y)] = value;
      if (dithering == Dithering::kNone) continue;
      const Channels chosen = ChannelsOf(kTitlePalette[value]);
      for (const ErrorShare& share : kFloydSteinberg) {
        const int nx = x + share.dx;
        const int ny = y + share.dy;
        // dy is never negative, so the upper edge needs no test. Shares that fall outside the
        // picture are dropped, and the last pixel passes nothing on.
        if (nx < 0 || nx >= image.width || ny >= image.height) continue;
        Channels& neighbour = wanted[index(nx, ny)];
        for (std::size_t c = 0; c < colour.size(); ++c) {
          // `colour` refers to the clamped element of `wanted`, so the error spread is that of the
          // clamped colour. It stays fixed during the loop because no share points back at the
          // pixel itself.
          neighbour[c] += (colour[c] - chosen[c]) * share.weight;
        }
      }
    }
  }
  return values;
}

}  // namespace verdure::picture
