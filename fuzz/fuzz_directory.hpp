// SPDX-License-Identifier: GPL-3.0-or-later
// The working directory of a fuzzing process. The program looks up its data files and
// its title picture in the working directory, so every target runs in a temporary one of
// its own, made on first use and removed when the process ends.
#pragma once

namespace verdure::fuzz {

// Makes the temporary directory the working directory (the first call only). Paths
// handed to libFuzzer must therefore be absolute.
void EnterFuzzDirectory();

}  // namespace verdure::fuzz
