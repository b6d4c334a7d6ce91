// The 320x200 four-colour picture on a terminal.
//
// Where the terminal shows images (sixel, kitty or iTerm2 graphics) the picture is sent as
// one, pixel for pixel, made by libchafa. Elsewhere, and when unsure, it is drawn as Unicode
// block symbols in its own four colours, cell by cell like the text (blanks only where there
// is no Unicode). Which terminal this is comes from chafa's reading of the environment (TERM,
// TERM_PROGRAM and the like) and from the few variables of the table in the source; chafa is
// only asked, and only loaded, where the environment may name a terminal that shows images.
// Inside tmux or screen images are never sent, as they would not pass through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "console/terminal_symbols.hpp"

namespace verdure::console::terminal {

enum class PictureProtocol { kSymbols, kSixel, kKitty, kIterm2 };

class ChafaLibrary;

class PictureRenderer {
 public:
  // `environment` as execve takes it.
  PictureRenderer(char** environment, bool unicode);
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  PictureProtocol protocol() const { return protocol_; }

  // The picture in `rows` x `columns` cells of symbols, row by row.
  std::vector<SymbolCell> Symbols(const ScreenModel& model, int rows, int columns) const;

  // The picture as an image filling `rows` x `columns` cells of `cell_width` x `cell_height`
  // pixels, in the terminal's graphics protocol (not kSymbols).
  std::string Image(const ScreenModel& model, int rows, int columns, int cell_width,
                    int cell_height) const;

  // What removes every image from the terminal, where clearing the screen does not.
  std::string ImageRemoval() const;

 private:
  bool unicode_;
  std::unique_ptr<ChafaLibrary> chafa_;  // loaded where the picture is sent as an image
  PictureProtocol protocol_ = PictureProtocol::kSymbols;
};

}  // namespace verdure::console::terminal
