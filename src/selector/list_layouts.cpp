#include "selector/list_layouts.hpp"

#include <array>

namespace verdure::selector {
namespace {

using console::MakeAttribute;
using enum console::Colour;

constexpr BarColumn kVegetablesColumns[] = {{4, 24}, {32, 19}, {57, 19}};
constexpr BarColumn kCharacteristics1Columns[] = {{4, 31}, {40, 35}};
constexpr BarColumn kCharacteristics23Columns[] = {{4, 36}, {40, 37}};
constexpr BarColumn kAilments1Columns[] = {{4, 34}, {40, 34}};
constexpr BarColumn kAilments2Columns[] = {{4, 33}, {40, 29}};
constexpr BarColumn kPreparationsColumns[] = {{5, 18}, {42, 18}};
constexpr BarColumn kElementsColumns[] = {{3, 16}, {20, 20}, {40, 19}, {59, 17}};

// Highlight and normal colours, foreground on background, shared by a view's pages.
constexpr console::Attribute kVegetablesHighlight = MakeAttribute(kBlue, kBrown);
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

// clang-format off
// Each page: name; items, rows per column, columns, first item row; highlight and normal
// Attributes; first item number, next page, previous page.
const ListLayout kVegetablesList = {
    "Vegetables", 45, 15, kVegetablesColumns, 4,
    kVegetablesHighlight, kVegetablesNormal,
    1, false, false};
const ListLayout kCharacteristics1List = {
    "Characteristics 1", 26, 13, kCharacteristics1Columns, 5,
    kCharacteristicsHighlight, kCharacteristicsNormal,
    1, true, false};
const ListLayout kCharacteristics2List = {
    "Characteristics 2", 26, 13, kCharacteristics23Columns, 5,
    kCharacteristicsHighlight, kCharacteristicsNormal,
    27, true, true};
const ListLayout kCharacteristics3List = {
    "Characteristics 3", 26, 13, kCharacteristics23Columns, 5,
    kCharacteristicsHighlight, kCharacteristicsNormal,
    53, false, true};
const ListLayout kAilments1List = {
    "Ailments 1", 28, 14, kAilments1Columns, 4,
    kAilmentsHighlight, kAilmentsNormal,
    1, true, false};
const ListLayout kAilments2List = {
    "Ailments 2", 28, 14, kAilments2Columns, 4,
    kAilmentsHighlight, kAilmentsNormal,
    29, false, true};
const ListLayout kPreparationsList = {
    "Preparations", 28, 14, kPreparationsColumns, 4,
    kPreparationsHighlight, kPreparationsNormal,
    1, false, false};
const ListLayout kElementsList = {
    "Elements", 40, 10, kElementsColumns, 6,
    kElementsHighlight, kElementsNormal,
    1, false, false};
// clang-format on

std::span<const ListLayout* const> AllListLayouts() {
  static constexpr std::array<const ListLayout*, 8> kAll = {
      &kVegetablesList, &kCharacteristics1List, &kCharacteristics2List, &kCharacteristics3List,
      &kAilments1List,  &kAilments2List,        &kPreparationsList,     &kElementsList,
  };
  return kAll;
}

}  // namespace verdure::selector
