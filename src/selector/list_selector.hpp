// SPDX-License-Identifier: GPL-3.0-or-later
// The ListSelector: moves a highlight bar over a drawn list page and reports what the
// user chose. The bar moves by recolouring cells alone; no character is rewritten.
#pragma once

#include "console/console.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::selector {

struct Selection {
  enum class Kind { kConfirmed, kLeave, kNextPage, kPreviousPage };
  Kind kind;
  int item_number = 0;  // for kConfirmed: the item's number within the whole list
};

// Paints the bar on the page's first item and runs until RETURN, "m"/"M", or a page key
// the page answers. The highlighted item is the display's focus: its first cell that is not
// blank, its text, its place on the page and the page's number of items.
Selection RunListSelector(console::Console& console, const ListLayout& layout);

}  // namespace verdure::selector
