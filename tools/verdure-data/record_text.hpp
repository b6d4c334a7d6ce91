// SPDX-License-Identifier: GPL-3.0-or-later
// A record as its source describes it, and the record's bytes.
//
// Each area of a record (source_shape.hpp) is its text followed by filler up to the area's
// width. The filler is blanks, or bytes of value 0 in a record marked `filler = "zero"`;
// the program shows both as blanks. A record holds one filler for all its areas: an area
// padded otherwise keeps its padding in its text, so every record has a RecordText.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/file_layouts.hpp"

namespace verdure::datatool {

enum class Filler { kBlank, kZero };

struct RecordText {
  std::vector<std::string> areas;  // CP437 text of each area, without its filler
  Filler filler = Filler::kBlank;
  // Set on an incomplete last record: the file holds only its first partial_length bytes.
  std::optional<std::size_t> partial_length;
};

// The record's bytes: each area's text padded to its width, cut to partial_length. Throws
// std::invalid_argument for a text longer than its area (the source reader checks first).
std::string EncodeRecord(const datafiles::FileLayout& layout, const RecordText& record);

// The RecordText of a record's bytes (the record length, or fewer for an incomplete last
// record) that EncodeRecord turns back into the same bytes. Of the two fillers it takes the
// one that leaves less text, blanks when both leave as much.
RecordText DecodeRecord(const datafiles::FileLayout& layout, std::string_view bytes);

// A whole data file: its records one after the other.
std::string EncodeFile(const datafiles::FileLayout& layout, std::span<const RecordText> records);
std::vector<RecordText> DecodeFile(const datafiles::FileLayout& layout, std::string_view bytes);

}  // namespace verdure::datatool
