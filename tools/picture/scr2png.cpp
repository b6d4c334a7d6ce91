// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-scr2png: shows a title picture file as a 320x200 PNG in the colours the
// start-up gives it.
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
    "usage: verdure-scr2png IN.scr OUT.png\n"
    "       verdure-scr2png --help | --version\n"
    "Converts a title picture file (ScreenImageFile) into a 320x200 PNG in the colours\n"
    "light grey, green, red and brown, as the program shows it.\n";

// The message goes to standard error together with the usage text, and the status 2 tells a wrong
// call from a failed conversion, which gives 1.
int WrongUsage(std::string_view problem) {
  std::fprintf(stderr, "verdure-scr2png: %.*s\n%s", static_cast<int>(problem.size()),
               problem.data(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Looked at before the file names are counted, since a lone `--help` would otherwise fail the
  // test for two arguments. A further argument after either word is refused.
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
    if (arguments.size() > 1) return WrongUsage("unexpected argument " + std::string(arguments[1]));
    if (arguments[0] == "--help") {
      std::fputs(kUsage, stdout);
    } else {
      std::puts("verdure-scr2png " VERDURE_VERSION);
    }
    return 0;
  }
  // Runs before the count so that a mistyped option is named in the message: `-x IN.scr OUT.png`
  // reports `-x`, not a wrong number of files.
  for (const std::string_view argument : arguments) {
    if (argument.starts_with("-")) {
      return WrongUsage("unexpected argument " + std::string(argument));
    }
  }
  if (arguments.size() != 2) return WrongUsage("IN.scr and OUT.png are needed");
  try {
    // The whole file is loaded and unpacked to one byte a pixel before the PNG is opened, so a
    // faulty input does not touch OUT.png.
    const picture::PixelValues values =
        picture::PixelValuesOf(picture::ReadScreenImage(arguments[0]));
    // No colour matching is needed: kTitlePalette is ordered by pixel value, so the values serve
    // directly as palette indices.
    picture::WriteIndexedPng(arguments[1], console::kPictureWidth, console::kPictureHeight, values,
                             picture::kTitlePalette);
  } catch (const picture::PictureToolError& error) {
    std::fprintf(stderr, "verdure-scr2png: %s\n", error.what());
    return 1;
  }
  return 0;
}
