/*
 * Writes records as TOML that the source reader turns back into the same areas. A SourceWriter
 * gives the header and then one table for each record, holding no state between calls, so a caller
 * can stream a file or, as WriteSource does, join all the pieces. What the reader takes as its
 * default is left out: blank filler, blank lines at the end of a text, empty unused bytes.
 */
#include "verdure-data/source_writer.hpp"

#include <string_view>

#include "verdure-data/text_codec.hpp"

namespace verdure::datatool {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";  // the glyph of 0xFF

// A TOML basic string of CP437 text. The character of byte 0 must be escaped, and so is the
// glyph of 0xFF, which would look like a blank.
std::string TomlString(std::string_view cp437_text) {
  const std::string text = DecodeText(cp437_text);
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The search goes byte by byte, which works because no byte of a longer UTF-8 character equals
    // a quote, a backslash or 0.
    if (text[i] == '"' || text[i] == '\\') {
      out += '\\';
      out += text[i];
    } else if (text[i] == '\0') {
      out += "\\u0000";
    } else if (text.compare(i, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
      out += "\\u00A0";
      // The character is two bytes in UTF-8; the loop's own step passes one, this the other.
      i += kNoBreakSpace.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out + "\"";
}

// Drops only the blank lines at the end. One in the middle is written as "", since a string's
// position decides its line: "A", "", "B", "" becomes three strings, and a text with no lines left
// becomes `[]`.
void WriteLines(const SourceKey& key, const RecordText& record, std::string& out) {
  std::size_t count = key.fields.size();
  while (count > 0 && record.areas[key.fields[count - 1]].empty()) --count;
  out += std::string(key.name) + " = [";
  if (count > 0) out += "\n";
  for (std::size_t line = 0; line < count; ++line) {
    out += "  " + TomlString(record.areas[key.fields[line]]) + ",\n";
  }
  out += "]\n";
}

}  // namespace

SourceWriter::SourceWriter(const datafiles::FileLayout& layout)
    : layout_(layout), keys_(SourceKeys(layout)) {}

std::string SourceWriter::Header(std::size_t whole_records,
                                 std::optional<std::size_t> partial_length) const {
  std::string header = "# " + std::string(layout_.file_name) + ": " +
                       std::to_string(whole_records) + " records of " +
                       std::to_string(layout_.record_length) + " bytes";
  if (partial_length) {
    header += " and an incomplete one of " + std::to_string(*partial_length) + " bytes";
  }
  return header + "\n";
}

std::string SourceWriter::Record(const RecordText& record, std::size_t number) const {
  std::string out = "\n# record " + std::to_string(number) + "\n[[record]]\n";
  if (record.filler == Filler::kZero) out += std::string(kFillerKey) + " = \"zero\"\n";
  for (const auto& key : keys_) {
    if (key.is_text_of_lines) {
      WriteLines(key, record, out);
    } else {
      out += std::string(key.name) + " = " + TomlString(record.areas[key.fields.front()]) + "\n";
    }
  }
  // The last area is the one of the bytes that belong to no field.
  if (!record.areas.back().empty()) {
    out += std::string(kUnusedKey) + " = " + TomlString(record.areas.back()) + "\n";
  }
  if (record.partial_length) {
    out += std::string(kPartialLengthKey) + " = " + std::to_string(*record.partial_length) + "\n";
  }
  return out;
}

std::string WriteSource(const datafiles::FileLayout& layout, std::span<const RecordText> records) {
  const SourceWriter writer(layout);
  // Only the last record is looked at: with three records, the last of them incomplete, the header
  // counts 2 and an incomplete one.
  const bool ends_incomplete = !records.empty() && records.back().partial_length;
  std::string out = writer.Header(records.size() - (ends_incomplete ? 1 : 0),
                                  ends_incomplete ? records.back().partial_length : std::nullopt);
  for (std::size_t index = 0; index < records.size(); ++index) {
    out += writer.Record(records[index], index + 1);
  }
  return out;
}

}  // namespace verdure::datatool
