// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/record_labels.hpp"

#include "console/text.hpp"

namespace verdure::datafiles {
namespace {

constexpr TextLabel Own(std::string_view text, std::string_view label) {
  return {.text = text, .kind = LabelKind::kOwn, .label = label};
}
constexpr TextLabel Continuation(std::string_view text) {
  return {.text = text, .kind = LabelKind::kContinuation, .label = {}};
}

constexpr TextLabel kVegetableLabels[] = {
    Own("name", "Verdura"_cp437),
    Own("characteristics", "Caratteristiche"_cp437),
    Own("properties", "Proprietà"_cp437),
    Own("elements", "Elementi contenuti"_cp437),
    Own("ailments", "Affezioni curate"_cp437),
    Own("use", "Modo di impiego"_cp437),
    Own("organs", "Organi interessati"_cp437),
};

constexpr TextLabel kCharacteristicLabels[] = {
    Own("name", "Caratteristica"_cp437),
    Own("vegetables", "Caratteristica relativa alle seguenti verdure"_cp437),
};

constexpr TextLabel kAilmentLabels[] = {
    Own("name", "Affezione"_cp437),
    Own("vegetables", "Per la sua cura o per la prevenzione è indicata la seguente verdura"_cp437),
};

// A preparation's three lines are printed under its name, without a label of their own.
constexpr TextLabel kPreparationLabels[] = {
    Own("vegetable", "Verdura"_cp437),
    Own("preparation_1", "Preparato"_cp437),
    Continuation("text_1"),
    Own("preparation_2", "Preparato"_cp437),
    Continuation("text_2"),
    Own("preparation_3", "Preparato"_cp437),
    Continuation("text_3"),
    {.text = "extra_heading", .kind = LabelKind::kHeading, .label = {}},
    Continuation("extra_text"),
};

// The notes stand under the characteristics without a label on the screen; "Note" names them
// where a reader needs a name.
constexpr TextLabel kElementLabels[] = {
    Own("name", "Elemento"_cp437),
    Own("characteristics", "Caratteristiche"_cp437),
    Own("notes", "Note"_cp437),
    Own("vegetables", "E' contenuto nella seguente verdura"_cp437),
};

// The preparation files' labels, up to the texts each file has.
std::span<const TextLabel> PreparationLabels(int preparations) {
  const std::size_t texts = 1 + 2 * static_cast<std::size_t>(preparations);
  return std::span(kPreparationLabels)
      .first(preparations == 3 ? std::size(kPreparationLabels) : texts);
}

}  // namespace

std::span<const TextLabel> LabelsOf(const FileLayout& file) {
  if (&file == &kVegetablesFile) return kVegetableLabels;
  if (&file == &kCharacteristicsFile) return kCharacteristicLabels;
  if (&file == &kAilmentsFile) return kAilmentLabels;
  if (&file == &kPreparationsFile) return PreparationLabels(1);
  if (&file == &kPreparations1File) return PreparationLabels(2);
  if (&file == &kPreparations2File) return PreparationLabels(3);
  return kElementLabels;
}

}  // namespace verdure::datafiles
