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

#include "datafiles/file_layouts.hpp"

namespace verdure::datafiles {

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
