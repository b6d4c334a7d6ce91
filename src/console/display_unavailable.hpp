// SPDX-License-Identifier: GPL-3.0-or-later
// A back end that cannot show the program where it was started: the terminal's and the
// window's reasons share this type, so that the program's entry point reports any of them
// in one place, on standard error, before anything was drawn.
#pragma once

#include <stdexcept>

namespace verdure::console {

// `what()` says why, in words for the user.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace verdure::console
