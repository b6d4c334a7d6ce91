// SPDX-License-Identifier: GPL-3.0-or-later
// libchafa, whose terminal database tells which graphics protocol a terminal has.
//
// It is loaded (dlopen) only where a picture may be sent as an image and no variable of the
// environment tells the protocol: with GLib under it, it would otherwise be most of the
// program's memory and start-up time, on the many terminals that show no images. Where it is
// not installed the picture is drawn in symbols, unless such a variable tells.
#pragma once

#include <memory>

#include "system/shared_library.hpp"
#include "terminal/picture/picture.hpp"

namespace verdure::terminal {

class ChafaLibrary {
 public:
  // The library, or nothing where it cannot be loaded.
  static std::unique_ptr<ChafaLibrary> Load();
  ~ChafaLibrary();
  ChafaLibrary(const ChafaLibrary&) = delete;
  ChafaLibrary& operator=(const ChafaLibrary&) = delete;

  // The protocol that chafa's reading of `environment` (as execve takes it) finds: symbols
  // where the terminal shows no images.
  PictureProtocol Detect(char** environment) const;

 private:
  struct Functions;

  ChafaLibrary(system::SharedLibrary library, std::unique_ptr<Functions> functions);

  system::SharedLibrary library_;
  std::unique_ptr<Functions> functions_;
};

}  // namespace verdure::terminal
