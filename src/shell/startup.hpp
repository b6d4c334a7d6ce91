// The start-up: the title picture on a colour display, then the DisclaimerScreen.
#pragma once

#include "console/console.hpp"
#include "console/screen_model.hpp"

namespace verdure::shell {

// The title picture's file, looked up in the working directory.
inline constexpr const char* kTitlePictureFile = "zolbena.scr";

// Light grey for pixel value 0; green, red and brown for 1, 2 and 3.
inline constexpr console::PictureColours kTitlePictureColours{console::kWhite, 2};

// Shows the title picture until a key (colour displays only), then the DisclaimerScreen
// until a key, and returns in text mode. A picture that cannot be loaded ends the program
// through the fatal error report.
void RunStartUp(console::Console& console);

}  // namespace verdure::shell
