// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of the texts of each data file, as the record screens print them, in code
// page 437: what a reader of the record sees each text under.
//
// A text of a file (the fields of one name in its layout) has a label of its own, follows the
// text before it under that one's label (a preparation's lines under "Preparato"), or is a
// heading held in the record, which labels the texts after it.
#pragma once

#include <span>
#include <string_view>

#include "console/text.hpp"
#include "datafiles/file_layouts.hpp"

namespace verdure::datafiles {

// The labels, as the record screens print them.
namespace labels {
inline constexpr std::string_view kVegetable = "Verdura"_cp437;
inline constexpr std::string_view kCharacteristics = "Caratteristiche"_cp437;
inline constexpr std::string_view kProperties = "Proprietà"_cp437;
inline constexpr std::string_view kElements = "Elementi contenuti"_cp437;
inline constexpr std::string_view kAilments = "Affezioni curate"_cp437;
inline constexpr std::string_view kUse = "Modo di impiego"_cp437;
inline constexpr std::string_view kOrgans = "Organi interessati"_cp437;
inline constexpr std::string_view kCharacteristic = "Caratteristica"_cp437;
inline constexpr std::string_view kCharacteristicVegetables =
    "Caratteristica relativa alle seguenti verdure"_cp437;
inline constexpr std::string_view kAilment = "Affezione"_cp437;
inline constexpr std::string_view kAilmentVegetables =
    "Per la sua cura o per la prevenzione è indicata la seguente verdura"_cp437;
inline constexpr std::string_view kPreparation = "Preparato"_cp437;
inline constexpr std::string_view kElement = "Elemento"_cp437;
inline constexpr std::string_view kElementVegetables = "E' contenuto nella seguente verdura"_cp437;
// The elements' notes have no label on their screen; this names them where a name is needed.
inline constexpr std::string_view kNotes = "Note"_cp437;
}  // namespace labels

enum class LabelKind {
  kOwn,           // `label` names the text
  kContinuation,  // the text goes on the one before it, under its label
  kHeading,       // the text itself is the label of the texts that follow it
};

struct TextLabel {
  std::string_view text;  // the name the layout gives the text's fields
  LabelKind kind;
  std::string_view label;  // for kOwn
};

// The labels of `file`'s texts, one for each name in its layout, in the layout's order.
std::span<const TextLabel> LabelsOf(const FileLayout& file);

}  // namespace verdure::datafiles
