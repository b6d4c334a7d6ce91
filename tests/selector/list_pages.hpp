// SPDX-License-Identifier: GPL-3.0-or-later
// The eight list pages as the views show them, written out independently of the
// selector's table, and a page drawn the way a view draws it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::selector {

struct ListPage {
  const ListLayout* layout;  // the table entry under test
  std::string_view name;
  int item_count;
  int rows_per_column;
  std::vector<BarColumn> columns;  // 0-based x and width of each column's bar
  int first_item_row;              // 0-based
  console::Attribute highlight;
  console::Attribute normal;
  int first_item_number;
  bool has_next_page;
  bool has_previous_page;
  std::vector<int> parenthesis_columns;  // 1-based column of each column's ")"
  std::span<const std::string_view> item_names;
};

const std::vector<ListPage>& ListPages();

// The bar of the item at 0-based `index`, from the page's own values.
Bar ExpectedBar(const ListPage& page, int index);

// Clears the screen in the page's normal colours and prints a FramedPanel from row 2 to
// row 24 and every item as a view does: the number right-aligned in two cells from
// 1-based column x + 2, ")", a blank, the name.
void DrawListPage(console::Console& console, const ListPage& page);

}  // namespace verdure::selector
