// SPDX-License-Identifier: GPL-3.0-or-later
// The PreparationMap: for each item of the special preparations list, the file that
// holds its record and the record's number there.
#pragma once

#include <array>

#include "datafiles/file_layouts.hpp"

namespace verdure::datafiles {

struct PreparationRecord {
  const FileLayout* file;
  int record_number;  // 1-based, within `file`
};

// Indexed by item number - 1. Within each file the records follow the list's order.
extern const std::array<PreparationRecord, 28> kPreparationMap;

}  // namespace verdure::datafiles
