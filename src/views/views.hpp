// SPDX-License-Identifier: GPL-3.0-or-later
// The five catalogue views, options 2 to 6 of the main menu. Each returns to the menu
// when the user leaves it with "M" or "m".
#pragma once

#include "console/console.hpp"

namespace verdure::views {

void VegetablesView(console::Console& console);       // option 2, VERDUR.DAT
void CharacteristicsView(console::Console& console);  // option 3, CARAVER.DAT
void AilmentsView(console::Console& console);         // option 4, AFFEVER.DAT
void PreparationsView(console::Console& console);     // option 5, PRECOR*.DAT
void ElementsView(console::Console& console);         // option 6, CAREVER.DAT

}  // namespace verdure::views
