// libchafa, which makes the picture an image in a terminal graphics protocol, and whose
// terminal database tells which protocol a terminal has.
//
// It is loaded (dlopen) only where a picture may be sent as an image: with GLib under it, it
// would otherwise be most of the program's memory and start-up time, on the many terminals
// that show no images. Where it is not installed the picture is drawn in symbols.
#pragma once

#include <memory>
#include <string>

#include "console/screen_model.hpp"
#include "console/terminal_picture.hpp"

struct ChafaTermInfo;

namespace verdure::console::terminal {

class ChafaLibrary {
 public:
  // The library, or nothing where it cannot be loaded.
  static std::unique_ptr<ChafaLibrary> Load();
  ~ChafaLibrary();
  ChafaLibrary(const ChafaLibrary&) = delete;
  ChafaLibrary& operator=(const ChafaLibrary&) = delete;

  // The protocol that chafa's reading of `environment` (as execve takes it) finds: symbols
  // where the terminal shows no images. Image then uses the terminal's sequences.
  PictureProtocol Detect(char** environment);

  // The picture as an image filling `rows` x `columns` cells of `cell_width` x `cell_height`
  // pixels, in `protocol`.
  std::string Image(const ScreenModel& model, PictureProtocol protocol, int rows, int columns,
                    int cell_width, int cell_height) const;

 private:
  struct Functions;

  ChafaLibrary(void* handle, std::unique_ptr<Functions> functions);

  void* handle_;
  std::unique_ptr<Functions> functions_;
  ChafaTermInfo* term_info_ = nullptr;
};

}  // namespace verdure::console::terminal
