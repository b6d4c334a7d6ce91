// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-png2scr: turns a 320x200 PNG into the title picture file, in the four colours
// the start-up shows.
#include <cstdio>
#include <string_view>
#include <vector>

#include "picture/picture_error.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "picture/title_picture_file.hpp"

namespace {

constexpr const char* kUsage =
    "usage: verdure-png2scr [--dither] IN.png OUT.scr\n"
    "Converts a 320x200 PNG into a title picture file (ScreenImageFile) in the colours\n"
    "light grey, green, red and brown; each pixel takes the nearest of them, or with\n"
    "--dither a Floyd-Steinberg dithered mix.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto dithering = picture::Dithering::kNone;
  if (!arguments.empty() && arguments[0] == "--dither") {
    dithering = picture::Dithering::kFloydSteinberg;
    arguments.erase(arguments.begin());
  }
  if (arguments.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const picture::RgbImage image = picture::ReadPng(
        arguments[0], console::kPictureWidth, console::kPictureHeight, picture::kTitlePalette[0]);
    picture::WriteScreenImage(
        arguments[1], picture::PictureMemoryOf(picture::MapToTitlePalette(image, dithering)));
  } catch (const picture::PictureToolError& error) {
    std::fprintf(stderr, "verdure-png2scr: %s\n", error.what());
    return 1;
  }
  return 0;
}
