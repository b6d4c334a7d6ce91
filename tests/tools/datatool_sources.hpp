// SPDX-License-Identifier: GPL-3.0-or-later
// Small valid sources for the data tool's tests, written the way a person writes them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "datafiles/file_layouts.hpp"

namespace verdure::datatool::test {

// A valid source for the first `record_count` records of `layout`: each record named by
// its list item, every other text "<key> <record>" or "<key> <record>.<line>" with an
// accented letter, the vegetable texts naming real vegetables ("Aglio, Cipolla" and
// "Porro" in the comma lists), each vegetable's use warning against gallstones and, for
// the three vegetables of the comma lists, against anticoagulants. Keys are written in
// layout order, one text line a line.
std::string ValidSource(const datafiles::FileLayout& layout, int record_count);

// The valid sources of all seven files, full length, into `directory`.
void WriteValidSources(const std::filesystem::path& directory);

// "line:column" (1-based) of the first `needle` in `text`; the test fails when missing.
std::string PlaceOf(std::string_view text, std::string_view needle);

// `text` with its first `needle` replaced; the test fails when missing.
std::string ReplacedFirst(std::string text, std::string_view needle, std::string_view by);

}  // namespace verdure::datatool::test
