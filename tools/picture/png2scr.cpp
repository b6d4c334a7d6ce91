// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-png2scr: turns a 320x200 PNG into the title picture file, in the four colours
// the start-up shows.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_error.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "picture/title_picture_file.hpp"

namespace {

constexpr const char* kUsage =
    "usage: verdure-png2scr [--dither] IN.png OUT.scr\n"
    "       verdure-png2scr --help | --version\n"
    "Converts a 320x200 PNG into a title picture file (ScreenImageFile) in the colours\n"
    "light grey, green, red and brown; each pixel takes the nearest of them, or with\n"
    "--dither a Floyd-Steinberg dithered mix.\n";

// Returns 2 so that main can end with `return WrongUsage(...)`; status 1 is left for pictures that
// cannot be read or written. The precision in `%.*s` bounds the print, because a string_view need
// not end in a null byte.
int WrongUsage(std::string_view problem) {
  std::fprintf(stderr, "verdure-png2scr: %.*s\n%s", static_cast<int>(problem.size()),
               problem.data(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Help and version count only as the first and sole argument. In `--dither --help` the second
  // word reaches the loop below and is refused there.
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
    if (arguments.size() > 1) return WrongUsage("unexpected argument " + std::string(arguments[1]));
    if (arguments[0] == "--help") {
      std::fputs(kUsage, stdout);
    } else {
      std::puts("verdure-png2scr " VERDURE_VERSION);
    }
    return 0;
  }
  auto dithering = picture::Dithering::kNone;
  std::vector<std::string_view> files;
  // `--dither` may stand before, between or after the names, and repeating it changes nothing. A
  // file name that begins with a dash has to be given as a path, such as `./-a.png`.
  for (const std::string_view argument : arguments) {
    if (argument == "--dither") {
      dithering = picture::Dithering::kFloydSteinberg;
    } else if (argument.starts_with("-")) {
      return WrongUsage("unexpected argument " + std::string(argument));
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() != 2) return WrongUsage("IN.png and OUT.scr are needed");
  try {
    // Transparent parts are laid over title colour 0, so a fully transparent pixel matches value 0
    // exactly. Reading and mapping finish before WriteScreenImage opens the output, so a refused
    // PNG leaves an existing OUT.scr as it was.
    const picture::RgbImage image = picture::ReadPng(
        files[0], console::kPictureWidth, console::kPictureHeight, picture::kTitlePalette[0]);
    picture::WriteScreenImage(
        files[1], picture::PictureMemoryOf(picture::MapToTitlePalette(image, dithering)));
  } catch (const picture::PictureToolError& error) {
    std::fprintf(stderr, "verdure-png2scr: %s\n", error.what());
    return 1;
  }
  return 0;
}
