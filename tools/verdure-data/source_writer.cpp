#include "verdure-data/source_writer.hpp"

#include <string_view>

#include "verdure-data/source_shape.hpp"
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
    if (text[i] == '"' || text[i] == '\\') {
      out += '\\';
      out += text[i];
    } else if (text[i] == '\0') {
      out += "\\u0000";
    } else if (text.compare(i, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
      out += "\\u00A0";
      i += kNoBreakSpace.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out + "\"";
}

std::string Header(const datafiles::FileLayout& layout, std::span<const RecordText> records) {
  const bool ends_incomplete = !records.empty() && records.back().partial_length;
  const std::size_t whole = records.size() - (ends_incomplete ? 1 : 0);
  std::string header = "# " + std::string(layout.file_name) + ": " + std::to_string(whole) +
                       " records of " + std::to_string(layout.record_length) + " bytes";
  if (ends_incomplete) {
    header +=
        " and an incomplete one of " + std::to_string(*records.back().partial_length) + " bytes";
  }
  return header + "\n";
}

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

void WriteRecord(std::span<const SourceKey> keys, const RecordText& record, std::size_t number,
                 std::string& out) {
  out += "\n# record " + std::to_string(number) + "\n[[record]]\n";
  if (record.filler == Filler::kZero) out += std::string(kFillerKey) + " = \"zero\"\n";
  for (const auto& key : keys) {
    if (key.is_text_of_lines) {
      WriteLines(key, record, out);
    } else {
      out += std::string(key.name) + " = " + TomlString(record.areas[key.fields.front()]) + "\n";
    }
  }
  if (!record.areas.back().empty()) {
    out += std::string(kUnusedKey) + " = " + TomlString(record.areas.back()) + "\n";
  }
  if (record.partial_length) {
    out += std::string(kPartialLengthKey) + " = " + std::to_string(*record.partial_length) + "\n";
  }
}

}  // namespace

std::string WriteSource(const datafiles::FileLayout& layout, std::span<const RecordText> records) {
  const auto keys = SourceKeys(layout);
  std::string out = Header(layout, records);
  for (std::size_t index = 0; index < records.size(); ++index) {
    WriteRecord(keys, records[index], index + 1, out);
  }
  return out;
}

}  // namespace verdure::datatool
