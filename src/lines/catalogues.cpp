// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/catalogues.hpp"

#include <array>

#include "datafiles/item_names.hpp"
#include "datafiles/preparation_map.hpp"

namespace verdure::lines {
namespace {

// Holds the catalogue table and finds entries and record places in it. The span and pointers
// handed out refer to this one static array, so they stay valid while the program runs and can be
// compared by address. PlaceOf takes the item number as the record number unless the entry has no
// file of its own.
const std::array<Catalogue, 5> kCatalogues = {{
    {.key = "verdure",
     .title = "Verdure",
     .names = datafiles::kVegetableNames,
     .file = &datafiles::kVegetablesFile},
    {.key = "caratteristiche",
     .title = "Caratteristiche",
     .names = datafiles::kCharacteristicNames,
     .file = &datafiles::kCharacteristicsFile},
    {.key = "affezioni",
     .title = "Affezioni",
     .names = datafiles::kAilmentNames,
     .file = &datafiles::kAilmentsFile},
    {.key = "preparati",
     .title = "Preparati",
     .names = datafiles::kPreparationNames,
     .file = nullptr},
    {.key = "elementi",
     .title = "Elementi",
     .names = datafiles::kElementNames,
     .file = &datafiles::kElementsFile},
}};

}  // namespace

std::span<const Catalogue> Catalogues() {
  return kCatalogues;
}

const Catalogue* CatalogueOf(std::string_view key) {
  for (const Catalogue& catalogue : kCatalogues) {
    if (catalogue.key == key) return &catalogue;
  }
  return nullptr;
}

std::string_view CatalogueKeys() {
  // Written out by hand, so a change of key or order in kCatalogues must be repeated here.
  return "verdure|caratteristiche|affezioni|preparati|elementi";
}

RecordPlace PlaceOf(const Catalogue& catalogue, int number) {
  if (catalogue.file != nullptr) return {catalogue.file, number};
  // Item 1 is entry 0; number must lie between 1 and the map's size, as it is not checked here.
  const datafiles::PreparationRecord& entry =
      datafiles::kPreparationMap[static_cast<std::size_t>(number - 1)];
  return {entry.file, entry.record_number};
}

}  // namespace verdure::lines
