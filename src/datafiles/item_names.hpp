// SPDX-License-Identifier: GPL-3.0-or-later
// The item names of the five catalogue lists, exactly as printed, in code page 437.
//
// The views print them; the data tools check each record's name against them.
#pragma once

#include <array>
#include <string_view>

namespace verdure::datafiles {

extern const std::array<std::string_view, 45> kVegetableNames;
extern const std::array<std::string_view, 78> kCharacteristicNames;
extern const std::array<std::string_view, 56> kAilmentNames;
extern const std::array<std::string_view, 28> kPreparationNames;
extern const std::array<std::string_view, 40> kElementNames;

}  // namespace verdure::datafiles
