// SPDX-License-Identifier: GPL-3.0-or-later
// The table of list layouts: its pages in order, the shape of each page and how the pages of
// one list follow each other, and, on each page as its view draws it, that every bar covers
// its item and nothing else.
#include "selector/list_layouts.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/framed_panel.hpp"
#include "harness/temp_dir.hpp"
#include "headless/headless_display.hpp"
#include "list_pages.hpp"

namespace verdure::selector {
namespace {

TEST(ListLayoutsTest, AllListLayoutsHoldTheEightPagesInOrder) {
  const std::string_view kNames[] = {"Vegetables",        "Characteristics 1", "Characteristics 2",
                                     "Characteristics 3", "Ailments 1",        "Ailments 2",
                                     "Preparations",      "Elements"};
  const auto layouts = AllListLayouts();
  ASSERT_EQ(layouts.size(), std::size(kNames));
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    EXPECT_EQ(layouts[i]->name, kNames[i]) << i;
    EXPECT_EQ(layouts[i], ListPages()[i].layout) << i;
  }
}

// Every page is a full rectangle of items, its columns left to right inside the frame without
// overlapping, its two colour pairs different.
TEST(ListLayoutsTest, EachPageIsAFullRectangleOfColumnsInsideTheFrame) {
  for (const ListLayout* layout : AllListLayouts()) {
    SCOPED_TRACE(layout->name);
    ASSERT_FALSE(layout->columns.empty());
    EXPECT_EQ(layout->item_count,
              static_cast<int>(layout->columns.size()) * layout->rows_per_column);
    EXPECT_GT(layout->first_item_row, 1) << "below the frame's top";
    EXPECT_LT(layout->first_item_row + layout->rows_per_column, console::kRows - 1)
        << "above the frame's bottom";
    int free_from = console::kPanelLeft;  // 0-based: the frame's left edge is 1-based 3
    for (const BarColumn& column : layout->columns) {
      EXPECT_GE(column.x, free_from) << "column at " << column.x;
      EXPECT_GE(column.width, 6) << "room for \" NN) \" and a name";
      free_from = column.x + column.width;
    }
    EXPECT_LT(free_from, console::kPanelRight) << "the last bar reaches the frame";
    EXPECT_NE(layout->highlight, layout->normal);
  }
}

// The pages of one list share their shape's colours, number their items on from the page
// before, and "+" and "-" lead exactly to the pages that exist.
TEST(ListLayoutsTest, ThePagesOfOneListFollowEachOther) {
  const auto layouts = AllListLayouts();
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const ListLayout& page = *layouts[i];
    SCOPED_TRACE(page.name);
    if (!page.has_previous_page) {
      EXPECT_EQ(page.first_item_number, 1) << "a list's first page";
      continue;
    }
    ASSERT_GT(i, 0u);
    const ListLayout& before = *layouts[i - 1];
    EXPECT_TRUE(before.has_next_page);
    EXPECT_EQ(page.first_item_number, before.first_item_number + before.item_count);
    EXPECT_EQ(page.highlight, before.highlight);
    EXPECT_EQ(page.normal, before.normal);
  }
  EXPECT_FALSE(layouts.back()->has_next_page);
}

// Under every item's bar, on the page as its view draws it, stand exactly a blank, the
// item's two-cell number, ")", a blank and the whole name, then blanks to the bar's end: no
// part of the item is left out and nothing else is covered (the frame is kept clear above).
TEST(ListLayoutsTest, EveryBarCoversItsItemAndNothingElse) {
  const test::TempWorkingDirectory directory;
  for (const ListPage& page : ListPages()) {
    const ListLayout& layout = *page.layout;
    headless::HeadlessDisplay display;
    console::Console console{display};
    DrawListPage(console, display, page);
    const console::ScreenModel& model = console.model();
    for (int index = 0; index < layout.item_count; ++index) {
      const Bar bar = BarOf(layout, index);
      char number[8];
      std::snprintf(number, sizeof number, " %2d) ", layout.first_item_number + index);
      std::string item = number + std::string(page.Name(index));
      SCOPED_TRACE(std::string(layout.name) + ", item " + number);
      ASSERT_LE(static_cast<int>(item.size()), bar.width) << "the bar is shorter than the item";
      item.resize(static_cast<std::size_t>(bar.width), ' ');
      EXPECT_EQ(headless::BytesAt(model, bar.y + 1, bar.x + 1, bar.width), item);
    }
  }
}

}  // namespace
}  // namespace verdure::selector
