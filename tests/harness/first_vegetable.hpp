// SPDX-License-Identifier: GPL-3.0-or-later
// A short tour of a program started on the bundled data: through the title picture and the
// disclaimer to the main menu, option 2 to the first vegetable's record, then back and out.
#pragma once

#include <gtest/gtest.h>

#include "harness/pty_harness.hpp"

namespace verdure::e2e {

// Passes when the main menu appears, option 2 shows "Aglio" with the first lines of its
// bundled record, and the program ends with status 0 after "m", "8" and "s".
::testing::AssertionResult VisitTheFirstVegetableAndLeave(ProgramInPty& program);

}  // namespace verdure::e2e
