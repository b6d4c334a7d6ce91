// SPDX-License-Identifier: GPL-3.0-or-later
// verdure-png2scr: turns a 320x200 PNG into the title picture file, in the four colours
// the start-up shows.
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_error.hpp"
#include "picture/png_file.hpp"
#include "picture/title_palette.hpp"
#include "picture/title_picture_file.hpp"
#include "picture/tool_command_line.hpp"

namespace {

// Parses the command line, then runs one chain: the PNG is read as RGB pixels of exactly the
// picture size, mapped to pixel values 0-3, packed into picture memory and written as a
// ScreenImageFile. Mistakes on the command line give status 2 before a file is opened. A
// PictureToolError thrown by a stage of the chain skips the later stages and gives status 1.
constexpr verdure::picture::ToolDescription kTool = {
    .name = "verdure-png2scr",
    .usage =
        "usage: verdure-png2scr [--dither] IN.png OUT.scr\n"
        "       verdure-png2scr --help | --version\n"
        "Converts a 320x200 PNG into a title picture file (ScreenImageFile) in the colours\n"
        "light grey, green, red and brown; each pixel takes the nearest of them, or with\n"
        "--dither a Floyd-Steinberg dithered mix.\n",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace verdure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto status = picture::AnswerHelpOrVersion(kTool, arguments)) return *status;
  auto dithering = picture::Dithering::kNone;
  std::vector<std::string_view> files;
  for (const std::string_view argument : arguments) {
    if (argument == "--dither") {
      // The option may stand before, between or after the file names, and giving it twice changes
      // nothing.
      dithering = picture::Dithering::kFloydSteinberg;
    } else if (argument.starts_with("-")) {
      return picture::WrongUsage(kTool, "unexpected argument " + std::string(argument));
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() != 2) return picture::WrongUsage(kTool, "IN.png and OUT.scr are needed");
  try {
    // Transparent parts are laid over the colour of pixel value 0, so a picture with no background
    // of its own gets the light grey one.
    const picture::RgbImage image = picture::ReadPng(
        files[0], console::kPictureWidth, console::kPictureHeight, picture::kTitlePalette[0]);
    picture::WriteScreenImage(
        files[1], picture::PictureMemoryOf(picture::MapToTitlePalette(image, dithering)));
  } catch (const picture::PictureToolError& error) {
    return picture::Failure(kTool, error.what());
  }
  return 0;
}
