// SPDX-License-Identifier: GPL-3.0-or-later
#include "datatool_sources.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "datafiles/item_names.hpp"
#include "harness/temp_dir.hpp"
#include "verdure-data/content_checks.hpp"
#include "verdure-data/health_rules.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool::test {
namespace {

// What every element's list names; the vegetables it names carry the warning that goes
// with the list of "Vitamina K".
constexpr std::string_view kElementVegetables[] = {"Aglio, Cipolla", "Porro"};
// The same names as in the lists above, split at the commas. LineText looks here to place the
// warning, so a change to one needs a change to the other.
constexpr std::string_view kElementVegetableNames[] = {"Aglio", "Cipolla", "Porro"};

// Layouts are told apart by address, so callers must pass the shared layout object and not a copy.
// The elements file is left out because its key of the same name holds comma lists.
bool NamesVegetables(const datafiles::FileLayout& layout, std::string_view key) {
  return key == "vegetables" && &layout != &datafiles::kElementsFile;
}

// The record counts from 1 and the line from 0. The special cases come first; whatever they do not
// return falls through to the numbered text at the end.
std::string LineText(const datafiles::FileLayout& layout, const SourceKey& key, int record,
                     std::size_t line) {
  if (NamesVegetables(layout, key.name)) {
    // The width of this line's own field, as the fields of one key can differ: CARAVER.DAT has one
    // of 20 and four of 15.
    const auto width = static_cast<std::size_t>(layout.fields[key.fields[line]].width);
    // Record 1 starts at index 7 and record 2 at 14, with each further line one higher. The
    // remainder keeps high records inside the list.
    const auto index =
        (static_cast<std::size_t>(record) * 7 + line) % datafiles::kVegetableNames.size();
    return cp437::ToUtf8(NameInField(datafiles::kVegetableNames[index], width));
  }
  if (&layout == &datafiles::kElementsFile && key.name == "vegetables") {
    // There are two entries, so this key must have no more than two lines.
    return std::string(kElementVegetables[line]);
  }
  if (&layout == &datafiles::kVegetablesFile && key.name == "use") {
    // Any vegetable may stimulate the bile in the valid characteristics: each warns.
    if (line == 0) return "use " + std::to_string(record) + ".1 è, non con calcoli biliari";
    // Record numbers follow the order of the names, so record 1 is the name at index 0.
    const auto name = datafiles::kVegetableNames[static_cast<std::size_t>(record - 1)];
    if (std::find(std::begin(kElementVegetableNames), std::end(kElementVegetableNames), name) !=
        std::end(kElementVegetableNames)) {
      // Any line after the first gets the warning for a named vegetable. The other vegetables take
      // the plain text below.
      return std::string(kAnticoagulantWarning);
    }
  }
  return std::string(key.name) + " " + std::to_string(record) + "." + std::to_string(line + 1) +
         " è";
}

}  // namespace

// The count may not exceed the layout's items, and 0 gives the heading alone. Texts go between the
// quotes unescaped, so they must not contain a quote or a backslash.
std::string ValidSource(const datafiles::FileLayout& layout, int record_count) {
  const auto items = RecordItems(layout);
  const auto keys = SourceKeys(layout);
  const auto name_width = static_cast<std::size_t>(layout.fields.front().width);
  std::string source = "# " + std::string(layout.file_name) + " for a test\n";
  for (int record = 1; record <= record_count; ++record) {
    source += "\n[[record]]\n";
    for (const auto& key : keys) {
      // The first key is known by its address, which is why the loop must take references.
      if (&key == &keys.front()) {
        const auto item = items[static_cast<std::size_t>(record - 1)].name;
        source +=
            std::string(key.name) + " = \"" + cp437::ToUtf8(NameInField(item, name_width)) + "\"\n";
      } else if (key.is_text_of_lines) {
        source += std::string(key.name) + " = [\n";
        for (std::size_t line = 0; line < key.fields.size(); ++line) {
          source += "  \"" + LineText(layout, key, record, line) + "\",\n";
        }
        source += "]\n";
      } else {
        source += std::string(key.name) + " = \"" + std::string(key.name) + " " +
                  std::to_string(record) + "\"\n";
      }
    }
  }
  return source;
}

void WriteValidSources(const std::filesystem::path& directory) {
  // Does nothing when the directory is already there.
  std::filesystem::create_directories(directory);
  for (const auto* layout : datafiles::AllFileLayouts()) {
    verdure::test::WriteFile(directory / SourceFileName(*layout),
                             ValidSource(*layout, layout->record_count));
  }
}

std::string PlaceOf(std::string_view text, std::string_view needle) {
  const auto at = text.find(needle);
  EXPECT_NE(at, std::string_view::npos) << "no " << needle;
  // The expectation above only records the failure, so this return keeps the missing position out
  // of the arithmetic.
  if (at == std::string_view::npos) return {};
  const auto line_start = text.rfind('\n', at);
  // In "ab\ncd" the needle "d" is at 4 and the line break at 2, which gives "2:2". Without an
  // earlier break the offset plus 1 is the column. Columns count bytes, so an accented letter
  // before the needle counts as two.
  const std::size_t column = line_start == std::string_view::npos ? at + 1 : at - line_start;
  const auto line = 1 + static_cast<std::size_t>(std::count(
                            text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  return std::to_string(line) + ":" + std::to_string(column);
}

std::string ReplacedFirst(std::string text, std::string_view needle, std::string_view by) {
  const auto at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << "no " << needle;
  // The text is the caller's copy, and it comes back unchanged when the needle is missing.
  if (at != std::string::npos) text.replace(at, needle.size(), by);
  return text;
}

}  // namespace verdure::datatool::test
