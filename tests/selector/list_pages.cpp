// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_pages.hpp"

#include <cstdio>
#include <string>

#include "console/framed_panel.hpp"
#include "datafiles/item_names.hpp"

namespace verdure::selector {

// Supplies the list pages that the selector tests compare against, and draws them on a console.
// The table is built on the first call and handed to every caller by reference. ExpectedBar works
// out an item's cells from the page's own columns and rows without reading its layout pointer, and
// DrawListPage places each item's text from that bar, so a wrong entry in the selector's table
// shows up as a difference.
const std::vector<ListPage>& ListPages() {
  using std::span;
  // The values are positional and must keep the field order of ListPage. item_count is columns
  // times rows_per_column, as 3 * 15 = 45. A list split over pages goes on counting: the page
  // taking subspan(26, 26) starts at number 27.
  static const std::vector<ListPage> kPages = {
      {&kVegetablesList,
       "Vegetables",
       45,
       15,
       {{4, 24}, {32, 19}, {57, 19}},
       4,
       0x61,
       0x1E,
       1,
       false,
       false,
       {8, 36, 61},
       span(datafiles::kVegetableNames)},
      {&kCharacteristics1List,
       "Characteristics 1",
       26,
       13,
       {{4, 31}, {40, 35}},
       5,
       0x62,
       0x2E,
       1,
       true,
       false,
       {8, 44},
       span(datafiles::kCharacteristicNames).subspan(0, 26)},
      {&kCharacteristics2List,
       "Characteristics 2",
       26,
       13,
       {{4, 36}, {40, 37}},
       5,
       0x62,
       0x2E,
       27,
       true,
       true,
       {8, 44},
       span(datafiles::kCharacteristicNames).subspan(26, 26)},
      {&kCharacteristics3List,
       "Characteristics 3",
       26,
       13,
       {{4, 36}, {40, 37}},
       5,
       0x62,
       0x2E,
       53,
       false,
       true,
       {8, 44},
       span(datafiles::kCharacteristicNames).subspan(52, 26)},
      {&kAilments1List,
       "Ailments 1",
       28,
       14,
       {{4, 34}, {40, 34}},
       4,
       0x25,
       0x5A,
       1,
       true,
       false,
       {8, 44},
       span(datafiles::kAilmentNames).subspan(0, 28)},
      {&kAilments2List,
       "Ailments 2",
       28,
       14,
       {{4, 33}, {40, 29}},
       4,
       0x25,
       0x5A,
       29,
       false,
       true,
       {8, 44},
       span(datafiles::kAilmentNames).subspan(28, 28)},
      {&kPreparationsList,
       "Preparations",
       28,
       14,
       {{5, 18}, {42, 18}},
       4,
       0x63,
       0x3E,
       1,
       false,
       false,
       {9, 46},
       span(datafiles::kPreparationNames)},
      {&kElementsList,
       "Elements",
       40,
       10,
       {{3, 16}, {20, 20}, {40, 19}, {59, 17}},
       6,
       0x74,
       0x4F,
       1,
       false,
       false,
       {7, 24, 44, 63},
       span(datafiles::kElementNames)},
  };
  return kPages;
}

Bar ExpectedBar(const ListPage& page, int index) {
  // Items run down one column before the next begins. Index 16 on a page of 15 rows gives column
  // 16 / 15 = 1 and row offset 16 % 15 = 1. An index outside 0 to item_count - 1 has no column
  // here.
  const BarColumn& column = page.columns[static_cast<std::size_t>(index / page.rows_per_column)];
  return {column.x, page.first_item_row + index % page.rows_per_column, column.width};
}

void DrawListPage(console::Console& console, const ListPage& page) {
  console.SetColours(console::ForegroundOf(page.normal), console::BackgroundOf(page.normal));
  console.ClearScreen();
  console::DrawFramedPanel(console, 2, 24);
  for (int index = 0; index < page.item_count; ++index) {
    const Bar bar = ExpectedBar(page, index);
    char number[8];
    std::snprintf(number, sizeof number, "%2d) ", page.first_item_number + index);
    // Bars are 0-based and PrintAt is 1-based, hence + 1 for the row; + 2 for the column also
    // leaves the bar's first cell blank. With x = 4 the number takes columns 6 and 7 and the
    // parenthesis column 8.
    console::PrintAt(console, bar.y + 1, bar.x + 2,
                     number + std::string(page.item_names[static_cast<std::size_t>(index)]));
  }
}

}  // namespace verdure::selector
