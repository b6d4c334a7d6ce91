// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of the eight list pages: where each item's bar lies, its colours, and
// which page keys the page answers.
//
// Items are numbered down the first column, then down the next. A column's bar starts
// one cell left of the item's two-cell number and covers its longest name; the view
// prints item k's number right-aligned at x + 2 (1-based: x + 2 and x + 3), ")" after it,
// a blank, and the name from x + 6.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/attribute.hpp"

namespace verdure::selector {

struct BarColumn {
  int x;      // 0-based screen column where the bar starts
  int width;  // cells the bar covers
};

struct ListLayout {
  std::string_view name;
  int item_count;
  int rows_per_column;
  std::span<const BarColumn> columns;
  int first_item_row;  // 0-based screen row of every column's top item
  console::Attribute highlight;
  console::Attribute normal;  // the colours the view printed the page in
  int first_item_number;      // within the whole list
  bool has_next_page;
  bool has_previous_page;
};

extern const ListLayout kVegetablesList;
extern const ListLayout kCharacteristics1List;
extern const ListLayout kCharacteristics2List;
extern const ListLayout kCharacteristics3List;
extern const ListLayout kAilments1List;
extern const ListLayout kAilments2List;
extern const ListLayout kPreparationsList;
extern const ListLayout kElementsList;

// All eight, in the order above.
std::span<const ListLayout* const> AllListLayouts();

struct Bar {
  int x;
  int y;
  int width;
};

// The bar of the item at 0-based `selection_index` on the page.
constexpr Bar BarOf(const ListLayout& layout, int selection_index) {
  const BarColumn& column =
      layout.columns[static_cast<std::size_t>(selection_index / layout.rows_per_column)];
  return {column.x, layout.first_item_row + selection_index % layout.rows_per_column, column.width};
}

}  // namespace verdure::selector
