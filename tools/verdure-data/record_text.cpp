// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/record_text.hpp"

#include <algorithm>
#include <stdexcept>

#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

char FillerByte(Filler filler) {
  return filler == Filler::kZero ? '\0' : ' ';
}

std::size_t RecordLength(const datafiles::FileLayout& layout) {
  return static_cast<std::size_t>(layout.record_length);
}

// The areas of `bytes` with their trailing `filler` removed; the bytes missing from an
// incomplete record count as filler.
RecordText SplitRecord(const datafiles::FileLayout& layout, std::string_view bytes, Filler filler) {
  std::string whole(bytes);
  // The missing bytes are filled with the very filler that is stripped below, so they never turn
  // up as text.
  whole.resize(RecordLength(layout), FillerByte(filler));
  RecordText record;
  record.filler = filler;
  std::size_t offset = 0;
  for (const std::size_t width : AreaWidths(layout)) {
    std::string text = whole.substr(offset, width);
    // For an area that is all filler the search gives npos, and npos + 1 wraps to 0: the whole
    // text is erased.
    text.erase(text.find_last_not_of(FillerByte(filler)) + 1);
    record.areas.push_back(std::move(text));
    offset += width;
  }
  return record;
}

std::size_t TextLength(const RecordText& record) {
  std::size_t length = 0;
  for (const auto& text : record.areas) length += text.size();
  return length;
}

}  // namespace

std::string EncodeRecord(const datafiles::FileLayout& layout, const RecordText& record) {
  const auto widths = AreaWidths(layout);
  if (record.areas.size() != widths.size()) {
    throw std::invalid_argument("a record of " + std::string(layout.file_name) + " needs " +
                                std::to_string(widths.size()) + " areas");
  }
  std::string bytes;
  bytes.reserve(RecordLength(layout));
  for (std::size_t area = 0; area < widths.size(); ++area) {
    const std::string& text = record.areas[area];
    if (text.size() > widths[area]) {
      throw std::invalid_argument(AreaLabel(layout, area) + " is longer than its field");
    }
    bytes += text;
    bytes.append(widths[area] - text.size(), FillerByte(record.filler));
  }
  // The cut comes last, once every area is padded, so it counts bytes of the full record. The
  // minimum keeps a larger partial_length from growing the record.
  if (record.partial_length) bytes.resize(std::min(*record.partial_length, bytes.size()));
  return bytes;
}

// Splits the bytes once for each filler and keeps the shorter result. An area holding "AB" and
// three bytes of 0 leaves 5 characters under blanks and 2 under zero, so if the other areas are
// equal, zero wins.
RecordText DecodeRecord(const datafiles::FileLayout& layout, std::string_view bytes) {
  RecordText blank = SplitRecord(layout, bytes, Filler::kBlank);
  RecordText zero = SplitRecord(layout, bytes, Filler::kZero);
  // Strictly less, so that a tie, such as a record whose areas are all full, stays with blanks and
  // needs no `filler` key in its source.
  RecordText record = TextLength(zero) < TextLength(blank) ? std::move(zero) : std::move(blank);
  if (bytes.size() < RecordLength(layout)) record.partial_length = bytes.size();
  return record;
}

std::string EncodeFile(const datafiles::FileLayout& layout, std::span<const RecordText> records) {
  std::string bytes;
  // A record with a partial_length anywhere but at the end would shift all the records after it.
  for (const auto& record : records) bytes += EncodeRecord(layout, record);
  return bytes;
}

std::vector<RecordText> DecodeFile(const datafiles::FileLayout& layout, std::string_view bytes) {
  std::vector<RecordText> records;
  // substr stops at the end of the bytes: 300 bytes in records of 125 are cut at 0, 125 and 250,
  // and the last piece of 50 gets a partial_length of 50.
  for (std::size_t offset = 0; offset < bytes.size(); offset += RecordLength(layout)) {
    records.push_back(DecodeRecord(layout, bytes.substr(offset, RecordLength(layout))));
  }
  return records;
}

}  // namespace verdure::datatool
