#include "datafiles/file_layouts.hpp"

#include <array>

namespace verdure::datafiles {
namespace {

constexpr FieldSpec kVegetableFields[] = {
    {"name", 0, 15},
    {"characteristics", 1, 55}, {"characteristics", 2, 55}, {"characteristics", 3, 55},
    {"properties", 1, 55}, {"properties", 2, 55}, {"properties", 3, 55},
    {"elements", 1, 55}, {"elements", 2, 55},
    {"ailments", 1, 55}, {"ailments", 2, 55},
    {"use", 1, 55}, {"use", 2, 55},
    {"organs", 0, 55},
};

constexpr FieldSpec kCharacteristicFields[] = {
    {"name", 0, 40},
    {"vegetables", 1, 20}, {"vegetables", 2, 15}, {"vegetables", 3, 15},
    {"vegetables", 4, 15}, {"vegetables", 5, 15},
};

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

constexpr FieldSpec kPreparation2Fields[] = {
    {"vegetable", 0, 15},
    VERDURE_PREPARATION(1),
    VERDURE_PREPARATION(2),
    VERDURE_PREPARATION(3),
    {"extra_heading", 0, 50},
    {"extra_text", 1, 75}, {"extra_text", 2, 75}, {"extra_text", 3, 75},
};

#undef VERDURE_PREPARATION

constexpr FieldSpec kElementFields[] = {
    {"name", 0, 20},
    {"characteristics", 1, 60}, {"characteristics", 2, 60},
    {"characteristics", 3, 60}, {"characteristics", 4, 60},
    {"notes", 1, 77}, {"notes", 2, 60}, {"notes", 3, 60},
    {"vegetables", 1, 40}, {"vegetables", 2, 60},
};

}  // namespace

const FileLayout kVegetablesFile = {"VERDUR.DAT", 730, 45, kVegetableFields};
const FileLayout kCharacteristicsFile = {"CARAVER.DAT", 125, 78, kCharacteristicFields};
const FileLayout kAilmentsFile = {"AFFEVER.DAT", 140, 56, kAilmentFields};
const FileLayout kPreparationsFile = {"PRECOR.DAT", 280, 16, kPreparationFields};
const FileLayout kPreparations1File = {"PRECOR1.DAT", 550, 7, kPreparation1Fields};
const FileLayout kPreparations2File = {"PRECOR2.DAT", 1080, 5, kPreparation2Fields};
const FileLayout kElementsFile = {"CAREVER.DAT", 630, 40, kElementFields};

std::span<const FileLayout* const> AllFileLayouts() {
  static constexpr std::array<const FileLayout*, 7> kAll = {
      &kVegetablesFile,    &kCharacteristicsFile, &kAilmentsFile, &kPreparationsFile,
      &kPreparations1File, &kPreparations2File,   &kElementsFile,
  };
  return kAll;
}

}  // namespace verdure::datafiles
