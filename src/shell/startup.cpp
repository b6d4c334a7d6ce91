// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.hpp"

#include "datafiles/screen_image_file.hpp"
#include "datafiles/title_picture.hpp"
#include "shell/disclaimer.hpp"

namespace verdure::shell {
namespace {

void ShowTitlePicture(console::Console& console) {
  console.EnterPictureMode();
  console.SetPictureColours(datafiles::kTitlePictureColours.background,
                            datafiles::kTitlePictureColours.colour_set);
  const auto error = datafiles::LoadScreenImageFile(
      datafiles::kTitlePictureFile,
      [&console](std::size_t offset, std::span<const std::uint8_t> bytes) {
        console.WritePictureMemory(offset, bytes);
      });
  // The report is written over the picture, with whatever of it was read.
  if (error) console.FatalErrorReport(*error, datafiles::kTitlePictureFile);
  // The picture has no text to point at.
  console.NoteFocus({});
  console.WaitKey();
}

}  // namespace

void RunStartUp(console::Console& console) {
  if (console.IsColourDisplay()) ShowTitlePicture(console);
  // Needed on both paths: after the title picture the display is still in picture mode, and the
  // disclaimer is drawn as text.
  console.EnterTextMode();
  ShowDisclaimerScreen(console);
}

}  // namespace verdure::shell
