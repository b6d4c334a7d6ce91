// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that lead from the main menu through every screen of each main-menu option, with
// texts those screens show, in order: the tours that whole-screen tests play.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "e2e/key_script.hpp"

namespace verdure::e2e {

struct OptionTour {
  const char* name;
  Script keys;  // from the main menu
  // Texts that the screens on the way show, in this order: where the keys lead.
  std::vector<std::string> sights;
};

// A tour as a test's name shows it.
void PrintTo(const OptionTour& tour, std::ostream* out);

// One tour per main-menu option, the exit question last.
const std::vector<OptionTour>& OptionTours();

}  // namespace verdure::e2e
