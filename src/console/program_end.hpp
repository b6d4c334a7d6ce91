// SPDX-License-Identifier: GPL-3.0-or-later
// The ways the program ends.
#pragma once

#include <string>

#include "console/fatal_error.hpp"

namespace verdure::console {

// Thrown to end the program with `status`: 0 after the user asked to leave, 1 after a
// fatal error report. Caught only at the top of the program, after the display is
// given back.
struct ProgramEnd {
  int status;
};

// What a fatal error report said, kept for the line the program leaves on standard error
// once the terminal is given back.
struct FatalErrorNote {
  FatalError error;
  std::string file_name;  // the file the failure concerned; empty when none
  friend bool operator==(const FatalErrorNote&, const FatalErrorNote&) = default;
};

}  // namespace verdure::console
