// SPDX-License-Identifier: GPL-3.0-or-later
// The ways the program ends.
#pragma once

namespace verdure::console {

// Thrown to end the program with `status`: 0 after the user asked to leave, 1 after a
// fatal error report. Caught only at the top of the program, after the display is
// given back.
struct ProgramEnd {
  int status;
};

}  // namespace verdure::console
