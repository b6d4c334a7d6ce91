// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/content_checks.hpp"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "console/cp437.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/preparation_map.hpp"
#include "verdure-data/health_rules.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

using datafiles::FileLayout;

// Files whose record n is item n of a list.
struct ListFile {
  const FileLayout* layout;
  std::span<const std::string_view> names;
};

// A layout that is not here gets its items from kPreparationMap, in RecordItems.
const ListFile kListFiles[] = {
    {&datafiles::kVegetablesFile, datafiles::kVegetableNames},
    {&datafiles::kCharacteristicsFile, datafiles::kCharacteristicNames},
    {&datafiles::kAilmentsFile, datafiles::kAilmentNames},
    {&datafiles::kElementsFile, datafiles::kElementNames},
};

// How a text of a record names vegetables.
enum class VegetableForm {
  kOnePerLine,      // each line one vegetable, or blank
  kCommaSeparated,  // each line a list separated by commas; no name runs across lines
};

struct VegetableText {
  const FileLayout* layout;
  std::string_view key;
  VegetableForm form;
};

// Each key must be one that SourceKeys gives for its layout, because CheckVegetables relies on
// finding it. A layout with no row here has no vegetables checked.
const VegetableText kVegetableTexts[] = {
    {&datafiles::kCharacteristicsFile, "vegetables", VegetableForm::kOnePerLine},
    {&datafiles::kAilmentsFile, "vegetables", VegetableForm::kOnePerLine},
    {&datafiles::kElementsFile, "vegetables", VegetableForm::kCommaSeparated},
};

std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view TrimmedBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Quoted(std::string_view cp437_text) {
  return "\"" + cp437::ToUtf8(cp437_text) + "\"";
}

// The text must equal the name as cut for this width, case included: at width 15 "Barbabietola"
// passes and "Barbabietola rossa" does not.
bool IsVegetableInField(std::string_view text, std::size_t width) {
  return std::any_of(datafiles::kVegetableNames.begin(), datafiles::kVegetableNames.end(),
                     [&](std::string_view name) { return NameInField(name, width) == text; });
}

bool IsWordCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) != 0;  // the accented letters are above 0x7F
}

// The words of a record's name: runs of letters and digits, each with the "." that marks
// it as cut short; any other character but a blank is a word of its own. Blanks only
// separate words, so runs of them count as one.
std::vector<std::string_view> NameWords(std::string_view name) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < name.size();) {
    if (name[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = start + 1;
    if (IsWordCharacter(name[start])) {
      while (end < name.size() && IsWordCharacter(name[end])) ++end;
      if (end < name.size() && name[end] == '.') ++end;
    }
    words.push_back(name.substr(start, end - start));
    start = end;
  }
  return words;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A word of a list item stands for the record's word when it is that word, or when it
// is cut short ("funz.") and the record's word is a whole word that begins with it, in
// either case ("Carb." for "carbonio").
bool StandsFor(std::string_view item_word, std::string_view record_word) {
  if (item_word == record_word) return true;
  // A lone "." is refused because its empty stem would begin any word. A record word that is
  // itself cut short must match exactly. back() is valid here, as NameWords gives no empty words.
  if (item_word.size() < 2 || item_word.back() != '.' || record_word.back() == '.') return false;
  const std::string_view stem = item_word.substr(0, item_word.size() - 1);
  // Strictly longer, so "funz" does not count as "funz." in full. For "Carb." the stem has 4
  // characters and "carbonio" 8, and the first 4 agree but for case.
  return record_word.size() > stem.size() &&
         EqualIgnoringCase(stem, record_word.substr(0, stem.size()));
}

// Whether a record's name is its list item, or the item with its short words in full.
bool IsNameOfItem(std::string_view name, std::string_view item) {
  const auto name_words = NameWords(name);
  const auto item_words = NameWords(item);
  // The item's words come first because StandsFor is not symmetric. The counts must agree too, so
  // one short word cannot stand for two.
  return std::equal(item_words.begin(), item_words.end(), name_words.begin(), name_words.end(),
                    StandsFor);
}

// The comma-separated names of one line, blanks around them removed.
std::vector<std::string_view> ListedNames(std::string_view line) {
  std::vector<std::string_view> names;
  // With <= a comma at the end yields a last empty name, and an empty line yields one empty name:
  // "a," gives "a" and "". The list therefore has at least one element, which CheckVegetableList
  // needs when it looks at the first name of the next line.
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    names.push_back(TrimmedBlanks(line.substr(start, comma - start)));
    start = comma + 1;
  }
  return names;
}

class ContentChecker {
 public:
  ContentChecker(const FileLayout& layout, const Source& source, const std::string& file,
                 std::vector<Diagnostic>& diagnostics)
      : layout_(layout),
        source_(source),
        file_(file),
        diagnostics_(diagnostics),
        keys_(SourceKeys(layout)) {}

  void Check() {
    if (!source_.readable) return;  // its records are unknown, not missing
    const auto items = RecordItems(layout_);
    if (source_.records.size() != items.size()) {
      diagnostics_.push_back({file_, 0, 0,
                              std::to_string(items.size()) + " records expected, " +
                                  std::to_string(source_.records.size()) + " found"});
    }
    for (std::size_t index = 0; index < source_.records.size(); ++index) {
      const SourceRecord& record = source_.records[index];
      if (index < items.size()) CheckName(record, items[index]);
      CheckVegetables(record);
      if (record.text.partial_length) {
        Report(record, record.place,
               "incomplete (" + std::string(kPartialLengthKey) +
                   "); the data set holds whole records");
      }
    }
    CheckHealthRules(layout_, source_, file_, diagnostics_);
  }

 private:
  void CheckName(const SourceRecord& record, const RecordItem& item) {
    const std::string_view expected =
        NameInField(item.name, static_cast<std::size_t>(layout_.fields.front().width));
    if (record.faulty_areas.front()) return;
    if (IsNameOfItem(record.text.areas.front(), expected)) return;
    Report(record, 0,
           AreaLabel(layout_, 0) + ": " + Quoted(record.text.areas.front()) + " is not item " +
               std::to_string(item.item_number) + " of the list, " + Quoted(expected));
  }

  void CheckVegetables(const SourceRecord& record) {
    for (const auto& text : kVegetableTexts) {
      if (text.layout != &layout_) continue;
      const auto key = std::find_if(keys_.begin(), keys_.end(),
                                    [&](const SourceKey& k) { return k.name == text.key; });
      if (text.form == VegetableForm::kOnePerLine) {
        for (const std::size_t field : key->fields) {
          // An ailment for which no vegetable is indicated says so in its first line.
          const bool may_say_none =
              &layout_ == &datafiles::kAilmentsFile && field == key->fields.front();
          if (may_say_none && WithoutTrailingBlanks(record.text.areas[field]) == kNoVegetableLine) {
            continue;
          }
          CheckOneVegetable(record, field);
        }
      } else {
        CheckVegetableList(record, key->fields);
      }
    }
  }

  // One field index serves layout_.fields and the record's areas, faulty_areas and area_places
  // alike.
  void CheckOneVegetable(const SourceRecord& record, std::size_t field) {
    // Only trailing blanks go, so a blank before the name counts in the comparison, unlike in a
    // comma list, where both ends are trimmed.
    const std::string_view name = WithoutTrailingBlanks(record.text.areas[field]);
    if (record.faulty_areas[field] || name.empty() ||
        IsVegetableInField(name, static_cast<std::size_t>(layout_.fields[field].width))) {
      return;
    }
    Report(record, field, AreaLabel(layout_, field) + ": " + Quoted(name) + NotAVegetable());
  }

  void CheckVegetableList(const SourceRecord& record, const std::vector<std::size_t>& fields) {
    // One faulty line drops the whole list, because a name may be judged together with the line
    // after it.
    if (std::any_of(fields.begin(), fields.end(),
                    [&](std::size_t field) { return record.faulty_areas[field]; })) {
      return;
    }
    std::vector<std::vector<std::string_view>> lines;
    for (const std::size_t field : fields) lines.push_back(ListedNames(record.text.areas[field]));
    std::size_t reported = 0;  // names at the start of the next line already reported
    for (std::size_t line = 0; line < lines.size(); ++line) {
      const std::size_t field = fields[line];
      const auto width = static_cast<std::size_t>(layout_.fields[field].width);
      // Takes the count and clears it, so the skip holds for this line only.
      const std::size_t start = std::exchange(reported, 0);
      for (std::size_t index = start; index < lines[line].size(); ++index) {
        const std::string_view name = lines[line][index];
        if (name.empty() || IsVegetableInField(name, width)) continue;
        const bool ends_line = index + 1 == lines[line].size();
        if (ends_line && line + 1 < lines.size()) {
          // Take fields at least 18 wide, with one line ending in "Barbabietola" and the next
          // beginning with "rossa". The first half alone matches no name of that width, but joined
          // by a blank the two are "Barbabietola rossa", so one fault is reported and `reported` =
          // 1 makes the next line start at its second name.
          const std::string joined = std::string(name) + " " + std::string(lines[line + 1][0]);
          if (IsVegetableInField(joined, width)) {
            Report(record, field,
                   AreaLabel(layout_, field) + ": the name " + Quoted(joined) +
                       " runs on into the next line; a name stays on one line");
            reported = 1;
            continue;
          }
        }
        Report(record, field, AreaLabel(layout_, field) + ": " + Quoted(name) + NotAVegetable());
      }
    }
  }

  static std::string NotAVegetable() {
    return " is not one of the " + std::to_string(datafiles::kVegetableNames.size()) +
           " vegetables";
  }

  void Report(const SourceRecord& record, SourcePlace place, const std::string& message) {
    diagnostics_.push_back({file_, place.line, place.column, record.label + ", " + message});
  }
  void Report(const SourceRecord& record, std::size_t area, const std::string& message) {
    Report(record, record.area_places[area], message);
  }

  const FileLayout& layout_;
  const Source& source_;
  const std::string& file_;
  std::vector<Diagnostic>& diagnostics_;
  std::vector<SourceKey> keys_;
};

}  // namespace

std::vector<RecordItem> RecordItems(const FileLayout& layout) {
  std::vector<RecordItem> items;
  for (const auto& list : kListFiles) {
    if (list.layout != &layout) continue;
    for (std::size_t index = 0; index < list.names.size(); ++index) {
      items.push_back({static_cast<int>(index) + 1, list.names[index]});
    }
  }
  // The preparation files: the map gives each item its record, in list order within a file.
  for (std::size_t index = 0; index < datafiles::kPreparationMap.size(); ++index) {
    const auto& entry = datafiles::kPreparationMap[index];
    if (entry.file != &layout) continue;
    const auto record = static_cast<std::size_t>(entry.record_number);
    // The vector grows to the highest record number seen; a lower number that no entry gives would
    // stay item 0 with an empty name. The fifth map entry, if it has record 2, fills items[1] with
    // item number 5.
    if (items.size() < record) items.resize(record);
    items[record - 1] = {static_cast<int>(index) + 1, datafiles::kPreparationNames[index]};
  }
  return items;
}

std::string_view NameInField(std::string_view name, std::size_t width) {
  if (name.size() <= width) return name;
  // The search starts at `width` itself, since a blank there means the words before it fill the
  // field exactly: at width 12 the blank of "Barbabietola rossa" is at index 12 and 12 characters
  // remain. With no blank to cut at, the name comes back whole, longer than the field.
  const auto cut = name.rfind(' ', width);
  return cut == std::string_view::npos ? name : TrimmedBlanks(name.substr(0, cut));
}

void CheckContent(const FileLayout& layout, const Source& source, const std::string& file,
                  std::vector<Diagnostic>& diagnostics) {
  ContentChecker(layout, source, file, diagnostics).Check();
}

}  // namespace verdure::datatool
