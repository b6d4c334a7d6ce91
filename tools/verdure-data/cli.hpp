// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of verdure-data.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace verdure::datatool {

// Runs `verdure-data` with `arguments` (the program name left out), printing to `out` and
// `err`. Returns the exit status: 0 done, 1 failed, 2 wrong usage.
int RunDataTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace verdure::datatool
