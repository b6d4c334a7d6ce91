// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as sixel graphics, which a terminal shows pixel for pixel and cannot scale:
// the picture is scaled to the pixels of the cells it covers, without blending.
//
// The image has four colour registers, one for each pixel value, and is sent band by band
// of six pixel rows. A band is painted in layers, its most common value first over the whole
// width, then each further value over its own pixels and those of the values still to come,
// so that every layer is made of long runs; a run of more than three equal sixels is sent
// run-length encoded ("!count" and the sixel), and a layer ends at its last painted sixel.
#pragma once

#include <string>

#include "console/screen_model.hpp"

namespace verdure::terminal {

// The picture of `model` at `width` x `height` pixels, as one sixel sequence (DCS to ST).
std::string PictureSixel(const console::ScreenModel& model, int width, int height);

}  // namespace verdure::terminal
