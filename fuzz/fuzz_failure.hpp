// SPDX-License-Identifier: GPL-3.0-or-later
// How a fuzz target reports a broken invariant: a message on standard error (with the
// screen, when one is involved), then abort, so that libFuzzer keeps the input as a crash.
#pragma once

#include <string_view>

#include "console/screen_model.hpp"

namespace verdure::fuzz {

[[noreturn]] void FuzzFailure(std::string_view what);
[[noreturn]] void FuzzFailure(std::string_view what, const console::ScreenModel& screen);

}  // namespace verdure::fuzz
