// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/record_labels.hpp"

namespace verdure::datafiles {
namespace {

constexpr TextLabel Own(std::string_view text, std::string_view label) {
  return {.text = text, .kind = LabelKind::kOwn, .label = label};
}
// The label stays empty: in the preparation table such a text comes straight after the label or
// heading it continues, so the order of the entries matters.
constexpr TextLabel Continuation(std::string_view text) {
  return {.text = text, .kind = LabelKind::kContinuation, .label = {}};
}

constexpr TextLabel kVegetableLabels[] = {
    Own("name", labels::kVegetable),        Own("characteristics", labels::kCharacteristics),
    Own("properties", labels::kProperties), Own("elements", labels::kElements),
    Own("ailments", labels::kAilments),     Own("use", labels::kUse),
    Own("organs", labels::kOrgans),
};

// "vegetables" has a different label here, for the ailments and for the elements, so a label can
// only be looked up by file and text together.
constexpr TextLabel kCharacteristicLabels[] = {
    Own("name", labels::kCharacteristic),
    Own("vegetables", labels::kCharacteristicVegetables),
};

constexpr TextLabel kAilmentLabels[] = {
    Own("name", labels::kAilment),
    Own("vegetables", labels::kAilmentVegetables),
};

// A preparation's three lines are printed under its name, without a label of their own.
constexpr TextLabel kPreparationLabels[] = {
    Own("vegetable", labels::kVegetable),
    Own("preparation_1", labels::kPreparation),
    Continuation("text_1"),
    Own("preparation_2", labels::kPreparation),
    Continuation("text_2"),
    Own("preparation_3", labels::kPreparation),
    Continuation("text_3"),
    {.text = "extra_heading", .kind = LabelKind::kHeading, .label = {}},
    Continuation("extra_text"),
};

constexpr TextLabel kElementLabels[] = {
    Own("name", labels::kElement),
    Own("characteristics", labels::kCharacteristics),
    Own("notes", labels::kNotes),
    Own("vegetables", labels::kElementVegetables),
};

// The preparation files' labels, up to the texts each file has.
std::span<const TextLabel> PreparationLabels(int preparations) {
  // One entry for the vegetable, then a label and its continuation for each preparation: 1 gives 3
  // entries, 2 gives 5. For 3 the sum is 7, which would leave out the extra heading and its text,
  // so the whole table of 9 is taken instead.
  const std::size_t texts = 1 + 2 * static_cast<std::size_t>(preparations);
  // The shorter files get a prefix of the one table, so an entry added before the third
  // preparation shifts what they see.
  return std::span(kPreparationLabels)
      .first(preparations == 3 ? std::size(kPreparationLabels) : texts);
}

}  // namespace

// The layout is recognised by its address, not its contents: pass the global object itself, as a
// copy of it matches no test. The span returned views a static table and stays valid.
std::span<const TextLabel> LabelsOf(const FileLayout& file) {
  if (&file == &kVegetablesFile) return kVegetableLabels;
  if (&file == &kCharacteristicsFile) return kCharacteristicLabels;
  if (&file == &kAilmentsFile) return kAilmentLabels;
  if (&file == &kPreparationsFile) return PreparationLabels(1);
  if (&file == &kPreparations1File) return PreparationLabels(2);
  if (&file == &kPreparations2File) return PreparationLabels(3);
  // Reached for kElementsFile, and for a layout that matched none of the tests above.
  return kElementLabels;
}

}  // namespace verdure::datafiles
