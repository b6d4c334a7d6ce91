#include "shell/startup.hpp"

#include "shell/disclaimer.hpp"
#include "shell/screen_image_file.hpp"

namespace verdure::shell {
namespace {

void ShowTitlePicture(console::Console& console) {
  console.EnterPictureMode();
  console.SetPictureColours(kTitlePictureColours.background, kTitlePictureColours.colour_set);
  const auto error = LoadScreenImageFile(
      kTitlePictureFile, [&console](std::size_t offset, std::span<const std::uint8_t> bytes) {
        console.WritePictureMemory(offset, bytes);
      });
  // The report is written over the picture, with whatever of it was read.
  if (error) console.FatalErrorReport(MessageOf(*error), kTitlePictureFile);
  console.WaitKey();
}

}  // namespace

void RunStartUp(console::Console& console) {
  if (console.IsColourDisplay()) ShowTitlePicture(console);
  console.EnterTextMode();
  ShowDisclaimerScreen(console);
}

}  // namespace verdure::shell
