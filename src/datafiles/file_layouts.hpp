// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of the seven data files: record length, record count and fields.
//
// One table serves the views, which bind the widths, and the data tools, which build and
// check the files. A field that is one line of a longer text carries its line number
// (1, 2, ...) under a shared name; a field on its own has line 0.
#pragma once

#include <span>
#include <string_view>

namespace verdure::datafiles {

struct FieldSpec {
  std::string_view name;
  int line;  // 0 for a field on its own, else 1, 2, ... within the text `name`
  int width;
};

// The ordered split of a record buffer into fields.
using FieldLayout = std::span<const FieldSpec>;

struct FileLayout {
  std::string_view file_name;  // as the program opens it, in capitals
  int record_length;
  int record_count;                   // records the bundled data holds, one per list item
  std::span<const FieldSpec> fields;  // the FieldLayout the views bind
};

extern const FileLayout kVegetablesFile;       // VERDUR.DAT
extern const FileLayout kCharacteristicsFile;  // CARAVER.DAT
extern const FileLayout kAilmentsFile;         // AFFEVER.DAT
extern const FileLayout kPreparationsFile;     // PRECOR.DAT: one preparation a record
extern const FileLayout kPreparations1File;    // PRECOR1.DAT: two
extern const FileLayout kPreparations2File;    // PRECOR2.DAT: three and an extra block
extern const FileLayout kElementsFile;         // CAREVER.DAT

// All seven, in the order above.
std::span<const FileLayout* const> AllFileLayouts();

}  // namespace verdure::datafiles
