// SPDX-License-Identifier: GPL-3.0-or-later
#include "selector/list_layouts.hpp"

#include <array>

namespace verdure::selector {
namespace {

using console::MakeAttribute;
using enum console::Colour;

// Holds the constant tables that RunListSelector is driven by: the bar columns and colour pairs
// come first, and each page's ListLayout then ties a set of them to its item counts and page keys.
// A layout's columns member is a span into one of these arrays, which live as long as the program,
// so it stays valid. BarOf turns an index into a column by dividing by rows_per_column, so each
// page needs item_count to equal rows_per_column times its number of columns, as it does for the
// pages here. The initialisers are constant expressions, so the layouts can be used before other
// globals are set up.
constexpr BarColumn kVegetablesColumns[] = {
    {.x = 4, .width = 24}, {.x = 32, .width = 19}, {.x = 57, .width = 19}};
constexpr BarColumn kCharacteristics1Columns[] = {{.x = 4, .width = 31}, {.x = 40, .width = 35}};
// Here the first bar covers cells 4 to 39 and the second starts at 40, so they touch; one cell
// more would colour part of the neighbouring item.
constexpr BarColumn kCharacteristics23Columns[] = {{.x = 4, .width = 36}, {.x = 40, .width = 37}};
constexpr BarColumn kAilments1Columns[] = {{.x = 4, .width = 34}, {.x = 40, .width = 34}};
constexpr BarColumn kAilments2Columns[] = {{.x = 4, .width = 33}, {.x = 40, .width = 29}};
constexpr BarColumn kPreparationsColumns[] = {{.x = 5, .width = 18}, {.x = 42, .width = 18}};
// Four columns that leave little room: 3 + 16 ends just before cell 19, and the later bars touch,
// 20 + 20 = 40 and 40 + 19 = 59. The last ends at cell 75, inside the 80-column screen.
constexpr BarColumn kElementsColumns[] = {
    {.x = 3, .width = 16}, {.x = 20, .width = 20}, {.x = 40, .width = 19}, {.x = 59, .width = 17}};

// Highlight and normal colours, foreground on background, shared by a view's pages.
constexpr console::Attribute kVegetablesHighlight = MakeAttribute(kBlue, kBrown);
// RunListSelector repaints the bar it leaves with the normal attribute, so this must equal what
// the page was drawn in, or the bar would leave a trail of wrongly coloured cells.
constexpr console::Attribute kVegetablesNormal = MakeAttribute(kYellow, kBlue);
constexpr console::Attribute kCharacteristicsHighlight = MakeAttribute(kGreen, kBrown);
constexpr console::Attribute kCharacteristicsNormal = MakeAttribute(kYellow, kGreen);
constexpr console::Attribute kAilmentsHighlight = MakeAttribute(kMagenta, kGreen);
constexpr console::Attribute kAilmentsNormal = MakeAttribute(kLightGreen, kMagenta);
constexpr console::Attribute kPreparationsHighlight = MakeAttribute(kCyan, kBrown);
constexpr console::Attribute kPreparationsNormal = MakeAttribute(kYellow, kCyan);
constexpr console::Attribute kElementsHighlight = MakeAttribute(kRed, kWhite);
constexpr console::Attribute kElementsNormal = MakeAttribute(kBrightWhite, kRed);

}  // namespace

// Each page, the bar columns and colours above; the item numbers run on from page to page.
// clang-format off
const ListLayout kVegetablesList = {
    .name = "Vegetables", .item_count = 45, .rows_per_column = 15,
    .columns = kVegetablesColumns, .first_item_row = 4,
    .highlight = kVegetablesHighlight, .normal = kVegetablesNormal,
    .first_item_number = 1, .has_next_page = false, .has_previous_page = false};
// On a first page "-" is ignored, since has_previous_page is false, while "+" ends the selection
// with kNextPage. Turning the page is left to the caller.
const ListLayout kCharacteristics1List = {
    .name = "Characteristics 1", .item_count = 26, .rows_per_column = 13,
    .columns = kCharacteristics1Columns, .first_item_row = 5,
    .highlight = kCharacteristicsHighlight, .normal = kCharacteristicsNormal,
    .first_item_number = 1, .has_next_page = true, .has_previous_page = false};
// The first number is 1 + 26 = 27, so RETURN on index 0 reports item 27 and on index 25 item 52.
// Changing the item count of one page means renumbering the pages after it.
const ListLayout kCharacteristics2List = {
    .name = "Characteristics 2", .item_count = 26, .rows_per_column = 13,
    .columns = kCharacteristics23Columns, .first_item_row = 5,
    .highlight = kCharacteristicsHighlight, .normal = kCharacteristicsNormal,
    .first_item_number = 27, .has_next_page = true, .has_previous_page = true};
// Starts at 27 + 26 = 53 and ends the list at 78.
const ListLayout kCharacteristics3List = {
    .name = "Characteristics 3", .item_count = 26, .rows_per_column = 13,
    .columns = kCharacteristics23Columns, .first_item_row = 5,
    .highlight = kCharacteristicsHighlight, .normal = kCharacteristicsNormal,
    .first_item_number = 53, .has_next_page = false, .has_previous_page = true};
const ListLayout kAilments1List = {
    .name = "Ailments 1", .item_count = 28, .rows_per_column = 14,
    .columns = kAilments1Columns, .first_item_row = 4,
    .highlight = kAilmentsHighlight, .normal = kAilmentsNormal,
    .first_item_number = 1, .has_next_page = true, .has_previous_page = false};
// Starts at 1 + 28 = 29, so the list ends at item 56.
const ListLayout kAilments2List = {
    .name = "Ailments 2", .item_count = 28, .rows_per_column = 14,
    .columns = kAilments2Columns, .first_item_row = 4,
    .highlight = kAilmentsHighlight, .normal = kAilmentsNormal,
    .first_item_number = 29, .has_next_page = false, .has_previous_page = true};
const ListLayout kPreparationsList = {
    .name = "Preparations", .item_count = 28, .rows_per_column = 14,
    .columns = kPreparationsColumns, .first_item_row = 4,
    .highlight = kPreparationsHighlight, .normal = kPreparationsNormal,
    .first_item_number = 1, .has_next_page = false, .has_previous_page = false};
// Index 39, the last, lies in column 39 / 10 = 3 and row 6 + 39 % 10 = 15, so its bar starts at x
// = 59. Right from index 35 gives 45, which wraps to 45 - 40 = 5, the same row of the first
// column.
const ListLayout kElementsList = {
    .name = "Elements", .item_count = 40, .rows_per_column = 10,
    .columns = kElementsColumns, .first_item_row = 6,
    .highlight = kElementsHighlight, .normal = kElementsNormal,
    .first_item_number = 1, .has_next_page = false, .has_previous_page = false};
// clang-format on

std::span<const ListLayout* const> AllListLayouts() {
  // Static, because the returned span refers to this array and would dangle if it were a local.
  // The size is written out, so a new page needs both the number and an entry.
  static constexpr std::array<const ListLayout*, 8> kAll = {
      &kVegetablesList, &kCharacteristics1List, &kCharacteristics2List, &kCharacteristics3List,
      &kAilments1List,  &kAilments2List,        &kPreparationsList,     &kElementsList,
  };
  return kAll;
}

}  // namespace verdure::selector
