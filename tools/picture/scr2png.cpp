// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-scr2png: shows a title picture file as a 320x200 PNG in the colours the
// start-up gives it.
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_error.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "picture/title_picture_file.hpp"
#include "picture/tool_command_line.hpp"

namespace {

// Loads a ScreenImageFile into picture memory, takes out the value of each shown pixel and writes
// the values as an indexed PNG. Mistakes on the command line give status 2 before a file is
// opened; a PictureToolError from loading or writing gives status 1.
constexpr verdure::picture::ToolDescription kTool = {
    .name = "verdure-scr2png",
    .usage =
        "usage: verdure-scr2png IN.scr OUT.png\n"
        "       verdure-scr2png --help | --version\n"
        "Converts a title picture file (ScreenImageFile) into a 320x200 PNG in the colours\n"
        "light grey, green, red and brown, as the program shows it.\n",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto status = picture::AnswerHelpOrVersion(kTool, arguments)) return *status;
  // Options are looked for before the arguments are counted, so that `-x IN.scr OUT.png` is
  // answered with the name of the wrong argument and not with a complaint about the count.
  for (const std::string_view argument : arguments) {
    if (argument.starts_with("-")) {
      return picture::WrongUsage(kTool, "unexpected argument " + std::string(argument));
    }
  }
  if (arguments.size() != 2) return picture::WrongUsage(kTool, "IN.scr and OUT.png are needed");
  try {
    const picture::PixelValues values =
        picture::PixelValuesOf(picture::ReadScreenImage(arguments[0]));
    // No colour matching is needed: pixel values serve directly as palette indices, so value 2
    // shows as entry 2, red.
    picture::WriteIndexedPng(arguments[1], console::kPictureWidth, console::kPictureHeight, values,
                             picture::kTitlePalette);
  } catch (const picture::PictureToolError& error) {
    return picture::Failure(kTool, error.what());
  }
  return 0;
}
