// SPDX-License-Identifier: GPL-3.0-or-later
// The program built without the window: it runs on the terminal alone.
#include "window_factory.hpp"

namespace verdure {

bool WindowBuiltIn() {
  return false;
}

std::variant<DisplayMaker, std::string> PrepareWindow(const std::optional<std::string>&,
                                                      std::optional<double>) {
  return std::string("questo verdure è stato compilato senza la finestra (--window).");
}

}  // namespace verdure
