// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all.
#pragma once

#include <filesystem>
#include <string_view>

namespace verdure::system {

// Writes `bytes` as the file `path`: into a fresh file beside it (a new name, created
// exclusively, so nothing planted there is followed), synced, then renamed over `path`. A
// reader thus finds the old file or the new one, whole, never a part; a link at `path` is
// replaced, its target left alone. 0 when done, else the errno of the step that failed,
// with the fresh file removed, as it is when SIGINT, SIGTERM or SIGHUP ends the program
// meanwhile (temporaries.hpp).
int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace verdure::system
