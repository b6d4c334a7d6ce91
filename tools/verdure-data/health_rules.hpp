// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of content that keep the data set safe for a reader who acts on it, where a
// program can tell them: serious conditions only after the hedge, the warnings that go
// with a syrup, a diuretic preparation or a list that names a vegetable, and no ailment
// left without a line. `build --lenient` skips them, as it skips every check of content.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/source_reader.hpp"

namespace verdure::datatool {

// The one line of an ailment for which no vegetable is indicated, in its first line.
inline constexpr std::string_view kNoVegetableLine = "Nessuna: chiedi al medico";

// The words after which a vegetable's `ailments` name serious conditions.
inline constexpr std::string_view kHedge = "aiuto alle cure:";

// The warning of a vegetable that the element "Vitamina K" lists, in its properties or use.
inline constexpr std::string_view kAnticoagulantWarning =
    "Con anticoagulanti: consumo costante, dirlo al medico.";

// Adds a diagnostic for each fault of `source` against the rules that concern its own file.
void CheckHealthRules(const datafiles::FileLayout& layout, const Source& source,
                      const std::string& file, std::vector<Diagnostic>& diagnostics);

// One source of the data set, with the name its faults are reported under.
struct DataSetSource {
  const datafiles::FileLayout* layout;
  const Source* source;
  std::string file;
};

// Adds a diagnostic for each fault against the rules that tie one file to another; a rule
// whose files are not all among `sources`, or not readable, is not checked.
void CheckDataSetRules(std::span<const DataSetSource> sources,
                       std::vector<Diagnostic>& diagnostics);

}  // namespace verdure::datatool
