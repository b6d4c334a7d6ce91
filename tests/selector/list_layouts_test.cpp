// SPDX-License-Identifier: GPL-3.0-or-later
// The table of list layouts: its pages in order, and that every bar covers its item as
// the views print it and touches no other column's text and not the frame.
#include "selector/list_layouts.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/framed_panel.hpp"
#include "headless/headless_display.hpp"
#include "list_pages.hpp"

namespace verdure::selector {
namespace {

TEST(ListLayoutsTest, AllListLayoutsHoldTheEightPagesInOrder) {
  const auto layouts = AllListLayouts();
  ASSERT_EQ(layouts.size(), ListPages().size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    EXPECT_EQ(layouts[i], ListPages()[i].layout) << i;
    EXPECT_EQ(layouts[i]->name, ListPages()[i].name);
  }
}

TEST(ListLayoutsTest, EachColumnsParenthesisStandsFourCellsRightOfItsBar) {
  for (const ListPage& page : ListPages()) {
    ASSERT_EQ(page.layout->columns.size(), page.parenthesis_columns.size()) << page.name;
    for (std::size_t c = 0; c < page.parenthesis_columns.size(); ++c) {
      EXPECT_EQ(page.layout->columns[c].x + 4, page.parenthesis_columns[c])
          << page.name << ", column " << c + 1;
    }
  }
}

// Under every item's bar, on a page drawn as the view draws it, stand exactly a blank,
// the item's two-cell number, ")", a blank and the whole name, then blanks to the bar's
// end: no part of the item is left out and nothing else is covered.
TEST(ListLayoutsTest, EveryBarCoversItsItemAndNothingElse) {
  for (const ListPage& page : ListPages()) {
    const ListLayout& layout = *page.layout;
    ASSERT_EQ(layout.item_count, static_cast<int>(layout.columns.size()) * layout.rows_per_column)
        << page.name << " is not a full rectangle";
    ASSERT_EQ(static_cast<int>(page.item_names.size()), layout.item_count) << page.name;
    headless::HeadlessDisplay display;
    console::Console console{display};
    DrawListPage(console, page);
    for (int index = 0; index < layout.item_count; ++index) {
      const Bar bar = BarOf(layout, index);
      char number[8];
      std::snprintf(number, sizeof number, " %2d) ", layout.first_item_number + index);
      std::string item = number + std::string(page.item_names[static_cast<std::size_t>(index)]);
      SCOPED_TRACE(std::string(page.name) + ", item " + number);
      ASSERT_LE(static_cast<int>(item.size()), bar.width) << "the bar is shorter than the item";
      item.resize(static_cast<std::size_t>(bar.width), ' ');
      EXPECT_EQ(headless::BytesAt(console.model(), bar.y + 1, bar.x + 1, bar.width), item);
      EXPECT_GT(bar.x + 1, console::kPanelLeft);
      EXPECT_LT(bar.x + bar.width, console::kPanelRight);
    }
  }
}

}  // namespace
}  // namespace verdure::selector
