// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/contrast.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace verdure::console {

namespace {

// x to the power 2/5 for x in [0, 1], by Newton's method on y^5 = x^2: exact to the last
// bits a double has, and computed when the program is built, so that the program needs no
// maths library.
constexpr double TwoFifthsPower(double x) {
  if (x <= 0) return 0;
  const double square = x * x;
  double y = 1;
  for (int step = 0; step < 100; ++step) {
    const double y4 = y * y * y * y;
    const double next = y - (y4 * y - square) / (5 * y4);
    if (next == y) break;
    y = next;
  }
  return y;
}

// sRGB's decoding of each 8-bit channel to linear light.
constexpr std::array<double, 256> kLinear = [] {
  std::array<double, 256> linear{};
  for (std::size_t channel = 0; channel < linear.size(); ++channel) {
    const double value = static_cast<double>(channel) / 255.0;
    const double base = (value + 0.055) / 1.055;
    // base^2.4 = base^2 * base^(2/5)
    linear[channel] = value <= 0.04045 ? value / 12.92 : base * base * TwoFifthsPower(base);
  }
  return linear;
}();

double Linear(std::uint8_t channel) {
  return kLinear[channel];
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
  // Rounded to the nearest; the value is never negative.
  return static_cast<std::uint8_t>(std::clamp(static_cast<long>(value + 0.5), 0L, 255L));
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
