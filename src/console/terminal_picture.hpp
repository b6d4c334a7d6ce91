// The 320x200 four-colour picture on a terminal, through libchafa.
//
// Where the terminal shows images (sixel, kitty or iTerm2 graphics) the picture is sent as
// one, pixel for pixel. Elsewhere, and when unsure, it is drawn as Unicode block symbols in
// its own four colours, cell by cell like the text (blanks only where there is no Unicode).
// Which terminal this is comes from chafa's reading of the environment (TERM, TERM_PROGRAM
// and the like) and from the few variables of the table in the source; inside tmux or screen
// images are never sent, as they would not pass through.
#pragma once

#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "console/terminal_layout.hpp"

struct ChafaTermInfo;
struct ChafaSymbolMap;

namespace verdure::console::terminal {

enum class PictureProtocol { kSymbols, kSixel, kKitty, kIterm2 };

// `environment` as execve takes it.
PictureProtocol DetectPictureProtocol(char** environment);

// One terminal cell of the picture drawn in symbols: the symbol and its PC colours 0-15.
struct SymbolCell {
  char32_t symbol = U' ';
  int foreground = 0;
  int background = 0;
};

class PictureRenderer {
 public:
  PictureRenderer(char** environment, bool unicode);
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  PictureProtocol protocol() const { return protocol_; }

  // The picture in `rows` x `columns` cells of symbols, row by row.
  std::vector<SymbolCell> Symbols(const ScreenModel& model, int rows, int columns) const;

  // The picture as an image filling `rows` x `columns` cells of `cell_width` x `cell_height`
  // pixels, in the terminal's graphics protocol.
  std::string Image(const ScreenModel& model, int rows, int columns, int cell_width,
                    int cell_height) const;

  // What removes every image from the terminal, where clearing the screen does not.
  std::string ImageRemoval() const;

 private:
  PictureProtocol protocol_;
  bool unicode_;
  ChafaTermInfo* term_info_;
  ChafaSymbolMap* symbols_;
};

}  // namespace verdure::console::terminal
