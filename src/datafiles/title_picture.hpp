// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture: the file the start-up shows and the colours it shows it in, shared with
// the picture tools that make the file.
#pragma once

#include "console/attribute.hpp"
#include "console/screen_model.hpp"

namespace verdure::datafiles {

// The title picture's file, looked up in the working directory.
inline constexpr const char* kTitlePictureFile = "zolbena.scr";

// Light grey for pixel value 0; green, red and brown for 1, 2 and 3.
inline constexpr console::PictureColours kTitlePictureColours{console::kWhite, 2};

}  // namespace verdure::datafiles
