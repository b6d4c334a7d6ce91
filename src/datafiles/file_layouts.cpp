// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/file_layouts.hpp"

#include <array>

namespace verdure::datafiles {
namespace {

// Each field: its name, its line within the text of that name (0 for a field on its own)
// and its width.
// clang-format off
constexpr FieldSpec kVegetableFields[] = {
    {"name", 0, 15},
    {"characteristics", 1, 55}, {"characteristics", 2, 55}, {"characteristics", 3, 55},
    {"properties", 1, 55}, {"properties", 2, 55}, {"properties", 3, 55},
    {"elements", 1, 55}, {"elements", 2, 55},
    {"ailments", 1, 55}, {"ailments", 2, 55},
    {"use", 1, 55}, {"use", 2, 55},
    {"organs", 0, 55},
};

// The widths add up to 40 + 20 + 4 * 15 = 120, and BindFieldLayout places each field right after
// the one before. The last 5 bytes of the 125-byte record therefore lie in no field.
constexpr FieldSpec kCharacteristicFields[] = {
    {"name", 0, 40},
    {"vegetables", 1, 20}, {"vegetables", 2, 15}, {"vegetables", 3, 15},
    {"vegetables", 4, 15}, {"vegetables", 5, 15},
};

// Order matters as much as width, since offsets are running sums: "name" covers bytes 0-34, the
// first "vegetables" line bytes 35-59, the second bytes 60-74.
constexpr FieldSpec kAilmentFields[] = {
    {"name", 0, 35},
    {"vegetables", 1, 25}, {"vegetables", 2, 15}, {"vegetables", 3, 15},
    {"vegetables", 4, 15}, {"vegetables", 5, 15}, {"vegetables", 6, 15},
};

// The three preparation files share their first fields; each longer one adds a further
// preparation (a name and three lines of text).
#define VERDURE_PREPARATION(n)                                                     \
  {"preparation_" #n, 0, 35}, {"text_" #n, 1, 75}, {"text_" #n, 2, 75}, {"text_" #n, 3, 75}

constexpr FieldSpec kPreparationFields[] = {
    {"vegetable", 0, 15},
    VERDURE_PREPARATION(1),
};

constexpr FieldSpec kPreparation1Fields[] = {
    {"vegetable", 0, 15},
    VERDURE_PREPARATION(1),
    VERDURE_PREPARATION(2),
};

// 15 bytes, three preparations of 35 + 3 * 75 = 260 each, then 50 + 225 for the extra block: 1070
// of the record's 1080 bytes.
constexpr FieldSpec kPreparation2Fields[] = {
    {"vegetable", 0, 15},
    VERDURE_PREPARATION(1),
    VERDURE_PREPARATION(2),
    VERDURE_PREPARATION(3),
    {"extra_heading", 0, 50},
    {"extra_text", 1, 75}, {"extra_text", 2, 75}, {"extra_text", 3, 75},
};

#undef VERDURE_PREPARATION

// Lines of one text may differ in width, so a reader must take each line's own width: the first
// "notes" line has 77 bytes, the others 60.
constexpr FieldSpec kElementFields[] = {
    {"name", 0, 20},
    {"characteristics", 1, 60}, {"characteristics", 2, 60},
    {"characteristics", 3, 60}, {"characteristics", 4, 60},
    {"notes", 1, 77}, {"notes", 2, 60}, {"notes", 3, 60},
    {"vegetables", 1, 40}, {"vegetables", 2, 60},
};
// clang-format on

}  // namespace

// The fields fill this record exactly: 15 + 13 * 55 = 730. Widening one without raising
// record_length would make BindFieldLayout fail with kFieldOverflow.
const FileLayout kVegetablesFile = {.file_name = "VERDUR.DAT",
                                    .record_length = 730,
                                    .record_count = 45,
                                    .fields = kVegetableFields};
// The length also sets where each record starts, (number - 1) * length, so record 3 is at byte
// 250. Trimming it to the 120 bytes the fields use would shift every record after the first.
const FileLayout kCharacteristicsFile = {.file_name = "CARAVER.DAT",
                                         .record_length = 125,
                                         .record_count = 78,
                                         .fields = kCharacteristicFields};
const FileLayout kAilmentsFile = {
    .file_name = "AFFEVER.DAT", .record_length = 140, .record_count = 56, .fields = kAilmentFields};
// The record counts of the three preparation files, 16 + 7 + 5, add up to the 28 entries of
// kPreparationMap, which refers to these objects by address.
const FileLayout kPreparationsFile = {.file_name = "PRECOR.DAT",
                                      .record_length = 280,
                                      .record_count = 16,
                                      .fields = kPreparationFields};
const FileLayout kPreparations1File = {.file_name = "PRECOR1.DAT",
                                       .record_length = 550,
                                       .record_count = 7,
                                       .fields = kPreparation1Fields};
const FileLayout kPreparations2File = {.file_name = "PRECOR2.DAT",
                                       .record_length = 1080,
                                       .record_count = 5,
                                       .fields = kPreparation2Fields};
const FileLayout kElementsFile = {
    .file_name = "CAREVER.DAT", .record_length = 630, .record_count = 40, .fields = kElementFields};

std::span<const FileLayout* const> AllFileLayouts() {
  // Static, because the returned span only points at this array and must outlive the call.
  static constexpr std::array<const FileLayout*, 7> kAll = {
      &kVegetablesFile,    &kCharacteristicsFile, &kAilmentsFile, &kPreparationsFile,
      &kPreparations1File, &kPreparations2File,   &kElementsFile,
  };
  return kAll;
}

}  // namespace verdure::datafiles
