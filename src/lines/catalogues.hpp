// SPDX-License-Identifier: GPL-3.0-or-later
// The five catalogues in the main menu's order, as the line mode names them, and where the
// record of each of their items lies.
#pragma once

#include <span>
#include <string_view>

#include "datafiles/file_layouts.hpp"

namespace verdure::lines {

struct Catalogue {
  std::string_view key;    // "verdure": --catalogo's value and the JSON's "catalogo"
  std::string_view title;  // "Verdure": the heading of each of its records
  std::span<const std::string_view> names;  // the list's item names, code page 437
  const datafiles::FileLayout* file;        // nullptr: the PreparationMap says, item by item
};

// Verdure, caratteristiche, affezioni, preparati, elementi.
std::span<const Catalogue> Catalogues();

// The catalogue of `key`; nullptr when none has it.
const Catalogue* CatalogueOf(std::string_view key);

// The catalogues' keys, as a usage message lists them: "verdure|caratteristiche|...".
std::string_view CatalogueKeys();

struct RecordPlace {
  const datafiles::FileLayout* file;
  int record_number;  // 1-based, within `file`
};

// Where the record of item `number` (1-based) of `catalogue` lies.
RecordPlace PlaceOf(const Catalogue& catalogue, int number);

}  // namespace verdure::lines
