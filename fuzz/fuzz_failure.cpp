// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_failure.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless/headless_display.hpp"

namespace verdure::fuzz {

void FuzzFailure(std::string_view what) {
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "\n*** verdure fuzz invariant broken: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::abort();
}

void FuzzFailure(std::string_view what, const console::ScreenModel& screen) {
  // Printed first, because the call below aborts and never returns.
  std::fprintf(stderr, "%s", headless::Dump(screen).c_str());
  FuzzFailure(what);
}

}  // namespace verdure::fuzz
