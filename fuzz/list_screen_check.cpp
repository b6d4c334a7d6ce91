// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_screen_check.hpp"

#include <cstdio>

namespace verdure::fuzz {
namespace {

using selector::Bar;
using selector::BarOf;
using selector::ListLayout;

// Compares three cells, from the one after the bar's first: with first_item_number 1, index 6 must
// read " 7)" and index 11 "12)".
bool ItemNumberStands(const console::ScreenModel& screen, const ListLayout& layout, int index) {
  char expected[8];
  std::snprintf(expected, sizeof expected, "%2d)", layout.first_item_number + index);
  const Bar bar = BarOf(layout, index);
  for (int i = 0; i < 3; ++i) {
    if (screen.At(bar.y, bar.x + 1 + i).character != static_cast<std::uint8_t>(expected[i])) {
      return false;
    }
  }
  return true;
}

// One differing cell rules the layout out, so a page counts as shown only when all its item
// numbers stand in place.
bool ShowsPage(const console::ScreenModel& screen, const ListLayout& layout) {
  for (int index = 0; index < layout.item_count; ++index) {
    if (!ItemNumberStands(screen, layout, index)) return false;
  }
  return true;
}

bool BarIsWhollyIn(const console::ScreenModel& screen, const Bar& bar,
                   console::Attribute attribute) {
  for (int x = bar.x; x < bar.x + bar.width; ++x) {
    if (screen.At(bar.y, x).attribute != attribute) return false;
  }
  return true;
}

// The right edge is exclusive: a bar at x 10 of width 5 covers columns 10 to 14.
bool InBar(const Bar& bar, int row, int column) {
  return row == bar.y && column >= bar.x && column < bar.x + bar.width;
}

}  // namespace

// Colours play no part in the match, so a page with a wrong highlight is still recognised and
// reaches HighlightFault. The first layout that fits is returned.
const ListLayout* ListLayoutShown(const console::ScreenModel& screen) {
  if (screen.mode != console::DisplayMode::kText) return nullptr;
  for (const ListLayout* layout : selector::AllListLayouts()) {
    if (ShowsPage(screen, *layout)) return layout;
  }
  return nullptr;
}

std::string HighlightFault(const console::ScreenModel& screen, const ListLayout& layout) {
  int highlighted = 0;
  // Stops at the first item whose bar is wholly highlighted, or at item_count when none is.
  while (highlighted < layout.item_count &&
         !BarIsWhollyIn(screen, BarOf(layout, highlighted), layout.highlight)) {
    ++highlighted;
  }
  char fault[160];
  if (highlighted == layout.item_count) {
    std::snprintf(fault, sizeof fault, "%.*s: no item's bar is wholly in the highlight %02X",
                  static_cast<int>(layout.name.size()), layout.name.data(), layout.highlight);
    return fault;
  }
  const Bar bar = BarOf(layout, highlighted);
  // Sweeping the whole screen also finds a second highlighted bar, since its cells should have the
  // normal colours. Only the first wrong cell, row by row, is reported.
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::Attribute expected =
          InBar(bar, row, column) ? layout.highlight : layout.normal;
      const console::Attribute actual = screen.At(row, column).attribute;
      if (actual == expected) continue;
      // Rows and columns count from 0 in the model, hence the + 1 here.
      std::snprintf(fault, sizeof fault,
                    "%.*s with item %d highlighted: row %d column %d (1-based) has %02X, "
                    "expected %02X",
                    static_cast<int>(layout.name.size()), layout.name.data(),
                    layout.first_item_number + highlighted, row + 1, column + 1, actual, expected);
      return fault;
    }
  }
  return {};
}

}  // namespace verdure::fuzz
