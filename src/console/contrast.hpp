// SPDX-License-Identifier: GPL-3.0-or-later
// The one contrast rule every back end uses to make text readable for low vision.
//
// Contrast is WCAG's ratio of relative luminances, 1:1 to 21:1. A foreground that does not
// reach the ratio against its background has its lightness moved away from the
// background's, in steps, until it does (or black or white is reached); with a fixed
// palette the nearest colour of the palette that reaches the ratio is taken instead.
#pragma once

#include <optional>
#include <span>

#include "console/attribute.hpp"

namespace verdure::console {

// WCAG 2 relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21.
double ContrastRatio(Rgb first, Rgb second);

// `foreground` unchanged when it reaches `ratio` on `background`; else the colour nearest to
// it, lightened or darkened away from the background, that does (black or white when nothing
// nearer does).
Rgb EnsureContrast(Rgb foreground, Rgb background, double ratio);

// The index into `palette` of the colour nearest to `foreground` that reaches `ratio` on
// `background`; nullopt when no colour of the palette does.
std::optional<int> NearestWithContrast(Rgb foreground, Rgb background, double ratio,
                                       std::span<const Rgb> palette);

// The ratio asked for by default when contrast is asked for without one.
inline constexpr double kDefaultContrastRatio = 4.5;

}  // namespace verdure::console
