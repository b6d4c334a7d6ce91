// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the program's entry point opens it. CMake builds one of two definitions:
// window_factory.cpp, with the window back end, or no_window_factory.cpp, for a program
// built without it (VERDURE_WINDOW=OFF), which says so when a window is asked for.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "console/display.hpp"

namespace verdure {

using DisplayMaker = std::function<std::unique_ptr<console::Display>()>;

// True where this program was built with the window.
bool WindowBuiltIn();

// What opens the window, its font already read (`font` from --font, else the default font),
// drawing its texts with at least `minimum_contrast` where one is asked for, or the message, for
// standard error, that says why no window can serve. Called before the data directory is entered,
// so that a relative font name means what it says, and before any window opens, so that a bad font
// is said on the terminal.
std::variant<DisplayMaker, std::string> PrepareWindow(const std::optional<std::string>& font,
                                                      std::optional<double> minimum_contrast);

}  // namespace verdure
