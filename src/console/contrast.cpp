// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace verdure::console {

namespace {

double Linear(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Squared distance in RGB, weighted as the eye sees red, green and blue.
double Distance(Rgb a, Rgb b) {
  const double red = a.red - b.red;
  const double green = a.green - b.green;
  const double blue = a.blue - b.blue;
  return 2 * red * red + 4 * green * green + 3 * blue * blue;
}

std::uint8_t Scale(std::uint8_t channel, double factor, bool towards_white) {
  const double value = towards_white ? channel + (255 - channel) * factor : channel * (1 - factor);
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Moves `colour` a tenth of the way at a time towards white or black until it reaches
// `ratio` on `background`; nullopt when even white or black does not.
std::optional<Rgb> Move(Rgb colour, Rgb background, double ratio, bool towards_white) {
  for (int step = 1; step <= 10; ++step) {
    const double factor = step / 10.0;
    const Rgb moved{Scale(colour.red, factor, towards_white),
                    Scale(colour.green, factor, towards_white),
                    Scale(colour.blue, factor, towards_white)};
    if (ContrastRatio(moved, background) >= ratio) return moved;
  }
  return std::nullopt;
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb EnsureContrast(Rgb foreground, Rgb background, double ratio) {
  if (ContrastRatio(foreground, background) >= ratio) return foreground;
  // Away from the background first: a light text on a dark ground gets lighter.
  const bool lighter = RelativeLuminance(foreground) >= RelativeLuminance(background);
  if (auto moved = Move(foreground, background, ratio, lighter)) return *moved;
  if (auto moved = Move(foreground, background, ratio, !lighter)) return *moved;
  const Rgb white{0xFF, 0xFF, 0xFF};
  const Rgb black{0x00, 0x00, 0x00};
  return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

std::optional<int> NearestWithContrast(Rgb foreground, Rgb background, double ratio,
                                       std::span<const Rgb> palette) {
  std::optional<int> best;
  double best_distance = std::numeric_limits<double>::max();
  for (std::size_t index = 0; index < palette.size(); ++index) {
    if (ContrastRatio(palette[index], background) < ratio) continue;
    const double distance = Distance(palette[index], foreground);
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(index);
    }
  }
  return best;
}

}  // namespace verdure::console
