// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/show.hpp"

#include <algorithm>
#include <charconv>

#include "console/text_folding.hpp"
#include "lines/argument_text.hpp"
#include "lines/closest_names.hpp"

namespace verdure::lines {
namespace {

// A folded name as it compares: its words with single blanks between them.
std::string Compared(std::string_view folded) {
  std::string joined;
  for (const std::string& word : WordsOf(folded)) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

std::string FirstWord(const std::string& compared) {
  return compared.substr(0, compared.find(' '));
}

std::string ComparedName(const Record& record) {
  return Compared(cp437::FoldForSearch(record.name));
}

// The record's own name, from its first text (the name field), which may be longer than the
// list's item name.
std::string ComparedRecordName(const Record& record) {
  if (record.texts.empty()) return {};
  const RecordText& first = record.texts.front();
  if (first.name != "name" && first.name != "vegetable") return {};
  return Compared(first.lines.front().folded);
}

std::optional<int> NumberOf(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Two names of the same vegetable: the same words, or the same first word ("Barbabietola"
// in a list for "Barbabietola rossa").
bool SameVegetable(const std::string& listed, const std::string& name) {
  return !listed.empty() && (listed == name || FirstWord(listed) == FirstWord(name));
}

// The entries of a list of vegetables: its lines, each cut at commas and semicolons.
std::vector<std::string> ListEntries(const RecordText& text) {
  std::vector<std::string> entries;
  for (const auto& [line, folded] : text.lines) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = line.find_first_of(",;", start);
      entries.push_back(Compared(cp437::FoldForSearch(line.substr(start, end - start))));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  return entries;
}

}  // namespace

const Record* FindRecord(const DataSet& data, const std::string& folded_name,
                         const Catalogue* catalogue) {
  const std::string wanted = Compared(folded_name);
  const std::optional<int> number = NumberOf(folded_name);
  if (wanted.empty()) return nullptr;
  if (number && catalogue == nullptr) catalogue = &Catalogues().front();
  // The vegetables come first in the data, as the search for a name wants them.
  for (const Record& record : data.records) {
    if (catalogue != nullptr && record.catalogue != catalogue) continue;
    if (number ? record.number == *number
               : ComparedName(record) == wanted || ComparedRecordName(record) == wanted) {
      return &record;
    }
  }
  return nullptr;
}

std::vector<const Record*> NearestRecords(const DataSet& data, const std::string& folded_name,
                                          const Catalogue* catalogue) {
  std::vector<const Record*> records;
  std::vector<std::string> names;
  for (const Record& record : data.records) {
    if (catalogue != nullptr && record.catalogue != catalogue) continue;
    // A name in two catalogues (Aglio) is offered once.
    const std::string name = ComparedName(record);
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    records.push_back(&record);
    names.push_back(name);
  }
  std::vector<const Record*> nearest;
  for (const std::size_t index : ClosestNames(Compared(folded_name), names, 3)) {
    nearest.push_back(records[index]);
  }
  return nearest;
}

Mentions MentionsOf(const DataSet& data, const Record& vegetable) {
  Mentions mentions;
  const std::string name = ComparedName(vegetable);
  for (const Record& record : data.records) {
    if (record.catalogue->key == "preparati") {
      if (SameVegetable(ComparedName(record), name)) mentions.preparations.push_back(&record);
      continue;
    }
    if (record.catalogue == vegetable.catalogue) continue;
    for (const RecordText& text : record.texts) {
      if (text.name != "vegetables") continue;
      const std::vector<std::string> entries = ListEntries(text);
      if (std::any_of(entries.begin(), entries.end(),
                      [&](const std::string& entry) { return SameVegetable(entry, name); })) {
        mentions.listed_in.push_back(&record);
        break;
      }
    }
  }
  return mentions;
}

}  // namespace verdure::lines
