// SPDX-License-Identifier: GPL-3.0-or-later
// libpng, which makes the picture a PNG for the terminals that take one (kitty, iTerm2).
//
// It is loaded (dlopen) only on those terminals: linked in, libpng and the zlib under it
// would add about 600 kB to the program's memory on every terminal, most of which shows no
// images. Where it is not installed the picture is drawn in symbols there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/screen_model.hpp"
#include "system/shared_library.hpp"

namespace verdure::terminal {

class PngLibrary {
 public:
  // The library, or nothing where it cannot be loaded.
  static std::unique_ptr<PngLibrary> Load();
  ~PngLibrary();
  PngLibrary(const PngLibrary&) = delete;
  PngLibrary& operator=(const PngLibrary&) = delete;

  // The picture of `model` as a PNG at its own 320x200 pixels: two bits a pixel, into a
  // palette of the four colours its pixel values show. Throws std::bad_alloc where libpng
  // cannot have the memory it needs.
  std::vector<std::uint8_t> PicturePng(const console::ScreenModel& model) const;

 private:
  struct Functions;

  PngLibrary(system::SharedLibrary library, std::unique_ptr<Functions> functions);

  system::SharedLibrary library_;
  std::unique_ptr<Functions> functions_;
};

}  // namespace verdure::terminal
