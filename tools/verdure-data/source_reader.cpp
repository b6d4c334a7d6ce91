/*
 * Turns TOML text into records of CP437 areas and gathers every fault on the way instead of
 * stopping at the first. The text passes a nesting check, then the TOML parser, then a walk over
 * its [[record]] tables that hands each key to the method for its kind. Only a fault in the
 * nesting, the TOML or the list of records makes the source unreadable; one inside a record is
 * reported and leaves the default in its place. The caller must therefore look at the diagnostics
 * before it encodes what comes back.
 */
#include "verdure-data/source_reader.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

#include "verdure-data/source_shape.hpp"
#include "verdure-data/text_codec.hpp"
#include "verdure-data/toml_nesting.hpp"

namespace verdure::datatool {
namespace {

constexpr std::string_view kRecordKey = "record";

// Far more than a source needs (a line of a text is at level 4) and far less than what
// overflows the TOML library's stack.
constexpr std::size_t kMaxNesting = 128;

SourcePlace PlaceOf(const toml::source_region& region) {
  return {region.begin.line, region.begin.column};
}

// The place of byte `offset` of `text`, its column counted in characters as the TOML
// library counts it.
SourcePlace PlaceOfOffset(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const std::size_t line_start = before.rfind('\n') + 1;  // 0 on the first line
  // A UTF-8 continuation byte has 10 as its top two bits, which the shift turns into 2; any other
  // byte begins a character.
  const auto starts_character = [](char c) { return (static_cast<unsigned char>(c) >> 6) != 2; };
  const auto line = std::count(before.begin(), before.end(), '\n');
  // For the `[` in a second line that starts with `"é[`, the bytes before it on that line are
  // three but the characters two, so its column is 3.
  const auto column = std::count_if(before.begin() + static_cast<std::ptrdiff_t>(line_start),
                                    before.end(), starts_character);
  return {static_cast<std::size_t>(line) + 1, static_cast<std::size_t>(column) + 1};
}

std::string TypeName(const toml::node& node) {
  std::ostringstream name;
  name << node.type();
  return name.str();
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Reads one source. The layout, the file name and the diagnostics are held by reference and must
// outlive the reader; the keys and widths are worked out once from the layout and serve every
// record.
class SourceReader {
 public:
  SourceReader(const datafiles::FileLayout& layout, const std::string& file,
               std::vector<Diagnostic>& diagnostics)
      : layout_(layout),
        file_(file),
        diagnostics_(diagnostics),
        keys_(SourceKeys(layout)),
        widths_(AreaWidths(layout)) {}

  Source Read(std::string_view toml_text) {
    Source source;
    // This has to come before the parse: a stack overflow is no exception, so the catch below
    // could not turn it into a diagnostic.
    if (const auto deep = FindNestingDeeperThan(toml_text, kMaxNesting)) {
      Report(PlaceOfOffset(toml_text, *deep),
             "nested more than " + std::to_string(kMaxNesting) + " levels deep");
      source.readable = false;
      return source;
    }
    toml::table document;
    try {
      document = toml::parse(toml_text, std::string_view(file_));
    } catch (const toml::parse_error& error) {
      Report(PlaceOf(error.source()), std::string(error.description()));
      source.readable = false;
      return source;
    }
    // The library keeps a table sorted by key, so faults are reported in the order of the keys,
    // not of the lines. An unknown key here does not make the source unreadable.
    for (const auto& [key, node] : document) {
      if (key.str() != kRecordKey) {
        Report(PlaceOf(key.source()),
               "unknown key " + Quoted(key.str()) + " (a source holds [[record]] tables only)");
      } else if (const auto* records = node.as_array(); records && records->is_array_of_tables()) {
        // Messages count records from 1, and the last one is marked because it alone may be
        // incomplete.
        for (std::size_t index = 0; index < records->size(); ++index) {
          source.records.push_back(
              ReadRecord(*(*records)[index].as_table(), index + 1, index + 1 == records->size()));
        }
      } else if (!records || !records->empty()) {
        // Reached by a value that is no array, or by an array that holds something besides tables.
        // An empty array gets past both branches: `record = []` is a source without records.
        Report(PlaceOf(node.source()), "expected [[record]] tables, found " + TypeName(node));
        source.readable = false;
      }
    }
    return source;
  }

 private:
  SourceRecord ReadRecord(const toml::table& table, std::size_t number, bool is_last) {
    SourceRecord record;
    record.place = PlaceOf(table.source());
    record.label = "record " + std::to_string(number);
    // The first key of the layout serves as the record's name in messages. If it is missing or not
    // a string the label stays "record 3"; the wrong type is reported later, when the key itself
    // is read. The layout needs at least one field for this.
    if (const auto* name = table.get_as<std::string>(keys_.front().name)) {
      record.label += " (" + name->get() + ")";
    }
    // Every area starts out empty, sound and placed at the header, so a key that is left out means
    // a blank area and is no fault.
    record.text.areas.resize(widths_.size());
    record.area_places.assign(widths_.size(), record.place);
    record.faulty_areas.assign(widths_.size(), false);
    for (const auto& [key, node] : table) {
      const std::string_view name = key.str();
      if (const SourceKey* field_key = FindKey(name)) {
        if (field_key->is_text_of_lines) {
          ReadLines(node, *field_key, record);
        } else {
          ReadText(node, field_key->fields.front(), record);
        }
      } else if (name == kUnusedKey) {
        // The last width is that of the bytes after the last field.
        ReadText(node, widths_.size() - 1, record);
      } else if (name == kFillerKey) {
        ReadFiller(node, record);
      } else if (name == kPartialLengthKey) {
        ReadPartialLength(node, is_last, record);
      } else {
        Report(record, PlaceOf(key.source()), "unknown key " + Quoted(name) + KnownKeys());
      }
    }
    return record;
  }

  // Reads one text into its area. Each early return leaves the area empty and marked as faulty;
  // only a text that has the right type, can be encoded and fits its width clears the mark.
  void ReadText(const toml::node& node, std::size_t area, SourceRecord& record) {
    const SourcePlace place = PlaceOf(node.source());
    const std::string field = AreaLabel(layout_, area);
    record.area_places[area] = place;
    record.faulty_areas[area] = true;  // until the text proves sound
    const auto* text = node.as_string();
    if (!text) {
      Report(record, place, field + ": expected a string, found " + TypeName(node));
      return;
    }
    // The width is compared with the encoded bytes, not with those of the source: `é` takes two
    // bytes in UTF-8 and one in CP437.
    EncodedText encoded = EncodeText(text->get());
    if (encoded.fault) {
      Report(record, place, field + ": " + DescribeFault(*encoded.fault));
      return;
    }
    const std::size_t width = widths_[area];
    if (encoded.bytes.size() > width) {
      // A text of 27 for a width of 25 is reported as "2 characters too long (27 for 25)".
      const std::size_t excess = encoded.bytes.size() - width;
      Report(record, place,
             field + ": " + std::to_string(excess) + (excess == 1 ? " character" : " characters") +
                 " too long (" + std::to_string(encoded.bytes.size()) + " for " +
                 std::to_string(width) + ")");
      return;
    }
    record.text.areas[area] = std::move(encoded.bytes);
    record.faulty_areas[area] = false;
  }

  // Spreads an array over the fields of a text, one string a line. Fewer strings than lines are
  // fine and leave the rest blank; too many, or something other than an array, reject the whole
  // text.
  void ReadLines(const toml::node& node, const SourceKey& key, SourceRecord& record) {
    const std::size_t line_count = key.fields.size();
    const auto* lines = node.as_array();
    // No line can be trusted to be in its place now, so all the areas of the text are marked, not
    // just the ones in excess.
    if (!lines || lines->size() > line_count) {
      for (const std::size_t field : key.fields) record.faulty_areas[field] = true;
    }
    if (!lines) {
      Report(record, PlaceOf(node.source()),
             std::string(key.name) + ": expected an array of up to " + std::to_string(line_count) +
                 " strings, found " + TypeName(node));
      return;
    }
    if (lines->size() > line_count) {
      Report(record, PlaceOf(node.source()),
             std::string(key.name) + ": " + std::to_string(lines->size()) +
                 " lines, the text has " + std::to_string(line_count));
      return;
    }
    // Each line is judged on its own, so one faulty line does not cost the others.
    for (std::size_t line = 0; line < lines->size(); ++line) {
      ReadText((*lines)[line], key.fields[line], record);
    }
  }

  void ReadFiller(const toml::node& node, SourceRecord& record) {
    // A value that is no string gives an empty optional, which equals neither word and so ends in
    // the report below.
    const auto filler = node.value<std::string_view>();
    if (filler == "blank" || filler == "zero") {
      record.text.filler = *filler == "zero" ? Filler::kZero : Filler::kBlank;
    } else {
      Report(record, PlaceOf(node.source()),
             std::string(kFillerKey) + ": expected \"blank\" or \"zero\"");
    }
  }

  void ReadPartialLength(const toml::node& node, bool is_last, SourceRecord& record) {
    const auto* length = node.as_integer();
    const std::string key(kPartialLengthKey);
    // With records of 125 bytes this takes 1 to 124: 0 would leave no record at all, and 125 would
    // be a whole one.
    if (!length || length->get() < 1 || length->get() >= layout_.record_length) {
      Report(record, PlaceOf(node.source()),
             key + ": expected a number of bytes from 1 to " +
                 std::to_string(layout_.record_length - 1));
    } else if (!is_last) {
      // Records lie end to end in the data file, so a short one in the middle would shift those
      // after it.
      Report(record, PlaceOf(node.source()), key + ": only the last record can be incomplete");
    } else {
      record.text.partial_length = static_cast<std::size_t>(length->get());
    }
  }

  // The pointer leads into keys_, which does not change once the reader is built.
  const SourceKey* FindKey(std::string_view name) const {
    for (const auto& key : keys_) {
      if (key.name == name) return &key;
    }
    return nullptr;
  }

  // For a layout whose only key is `name`: " (a record holds name, filler, unused and
  // partial_length)".
  std::string KnownKeys() const {
    std::string known = " (a record holds";
    for (const auto& key : keys_) known += " " + std::string(key.name) + ",";
    return known + " " + std::string(kFillerKey) + ", " + std::string(kUnusedKey) + " and " +
           std::string(kPartialLengthKey) + ")";
  }

  void Report(SourcePlace place, std::string message) {
    diagnostics_.push_back({file_, place.line, place.column, std::move(message)});
  }
  // Puts the record's label in front, as in "record 3 (Asparagi), name: ...".
  void Report(const SourceRecord& record, SourcePlace place, const std::string& message) {
    Report(place, record.label + ", " + message);
  }

  const datafiles::FileLayout& layout_;
  const std::string& file_;
  std::vector<Diagnostic>& diagnostics_;
  std::vector<SourceKey> keys_;
  std::vector<std::size_t> widths_;
};

}  // namespace

Source ReadSource(const datafiles::FileLayout& layout, std::string_view toml_text,
                  const std::string& file, std::vector<Diagnostic>& diagnostics) {
  return SourceReader(layout, file, diagnostics).Read(toml_text);
}

// Copies the texts without looking at faulty_areas, so a faulty text would pass here as a blank
// one.
std::vector<RecordText> RecordTexts(const Source& source) {
  std::vector<RecordText> texts;
  for (const auto& record : source.records) texts.push_back(record.text);
  return texts;
}

}  // namespace verdure::datatool
