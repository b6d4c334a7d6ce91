// SPDX-License-Identifier: GPL-3.0-or-later
// Picture memories for tests of the title picture.
#pragma once

#include "console/screen_model.hpp"

namespace verdure::test {

// Four horizontal bands of pixel values 0, 1, 2 and 3, 50 pixel rows each.
console::PictureMemory BandedPicture();

}  // namespace verdure::test
