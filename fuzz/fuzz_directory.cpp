// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_directory.hpp"

#include "harness/temp_dir.hpp"

namespace verdure::fuzz {

// Constructs one function-local static on the first call; later calls reuse it.
void EnterFuzzDirectory() {
  static const test::TempWorkingDirectory directory;
}

}  // namespace verdure::fuzz
