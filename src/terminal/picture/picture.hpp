// SPDX-License-Identifier: GPL-3.0-or-later
// The 320x200 four-colour picture on a terminal.
//
// Where the terminal shows images the picture is sent as one, in its own four colours and no
// others: in kitty's graphics protocol or as an iTerm2 inline image, a PNG of its 320x200
// pixels that the terminal scales onto its cells; in sixel, which terminals cannot scale, at
// the pixel size of its cells. Elsewhere, and when unsure, it is drawn as Unicode block
// symbols in its own four colours, cell by cell like the text (blanks only where there is no
// Unicode). Which terminal this is comes from the few variables of the table in the source
// and, where they tell nothing, from libchafa's reading of the environment (TERM,
// TERM_PROGRAM and the like); chafa is only asked, and only loaded, where the environment
// may name a terminal that shows images. Inside tmux or screen images are never sent, as
// they would not pass through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "terminal/picture/block_symbols.hpp"
#include "terminal/picture/kitty.hpp"
#include "terminal/picture/png.hpp"

namespace verdure::terminal {

enum class PictureProtocol { kSymbols, kSixel, kKitty, kIterm2 };

class PictureRenderer {
 public:
  // `environment` as execve takes it.
  PictureRenderer(char** environment, bool unicode);
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  PictureProtocol protocol() const { return protocol_; }

  // The picture in `rows` x `columns` cells of symbols, row by row.
  std::vector<SymbolCell> Symbols(const console::ScreenModel& model, int rows, int columns) const;

  // The picture as an image over `rows` x `columns` cells of `cell_width` x `cell_height`
  // pixels from the cursor, in the terminal's graphics protocol (not kSymbols).
  std::string Image(const console::ScreenModel& model, int rows, int columns, int cell_width,
                    int cell_height);

  // What takes the image off the terminal where clearing the screen does not; empty where
  // nothing needs to. `to_show_again`: the picture comes back next (after a resize), and the
  // terminal may keep it to place it again without its data.
  std::string ImageRemoval(bool to_show_again);

 private:
  bool unicode_;
  PictureProtocol protocol_ = PictureProtocol::kSymbols;
  std::unique_ptr<PngLibrary> png_;  // loaded where the picture is sent as a PNG
  KittyPicture kitty_;
};

}  // namespace verdure::terminal
