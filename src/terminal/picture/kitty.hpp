// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in kitty's graphics protocol.
//
// The picture is sent once, as a PNG of its own 320x200 pixels, and the terminal scales it
// onto the cells it covers, so the bytes do not grow with the window. While the terminal
// holds it (from sending it until it is released), showing the same picture again, as after
// a resize, only places it again by its id, without its data. Images stay on a kitty screen
// until deleted: hiding deletes the picture's placements and leaves its data to the
// terminal; releasing frees that too. Every command is quiet (q=2: the terminal answers
// nothing) and leaves the cursor where it was (C=1).
#pragma once

#include <optional>
#include <string>

#include "console/screen_model.hpp"
#include "terminal/picture/png.hpp"

namespace verdure::terminal {

class KittyPicture {
 public:
  // The picture of `model` over `rows` x `columns` cells from the cursor: sent (made a PNG
  // by `png`) unless the terminal holds it already.
  std::string Show(const console::ScreenModel& model, int rows, int columns, const PngLibrary& png);
  // Takes it off the screen; the terminal keeps it. Empty when it is not shown.
  std::string Hide();
  // Takes it off the screen and frees it. Empty when the terminal does not hold it.
  std::string Release();

 private:
  // The picture the terminal holds.
  struct Held {
    console::PictureMemory picture;
    console::PictureColours colours;
  };

  std::optional<Held> held_;
  bool shown_ = false;
};

}  // namespace verdure::terminal
