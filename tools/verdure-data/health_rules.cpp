// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdure-data/health_rules.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "console/cp437.hpp"
#include "datafiles/item_names.hpp"
#include "verdure-data/content_checks.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

using datafiles::FileLayout;

// The serious conditions, as a vegetable's ailments name them: each comes only after the
// hedge, which says that the vegetable helps beside the doctor's care, never in its place.
constexpr std::string_view kSeriousConditions[] = {
    "diabete",
    "ipertensione",
    "arteriosclerosi",
    "insufficienza epatica",
    "deficienza renale",
    "pertosse",
    "insufficienza della tiroide",
    "tiroide pigra",
    "prostatite",
    "stanchezza cardiaca",
    "colecistite",
    "edema",
    "idropisia",
    "depressione",
    "ulcera",
    "calcoli urinari",
    "calcoli renali",
};

// Written in lower case: the texts are compared in lower case.
constexpr std::string_view kSyrup = "scirop";
constexpr std::string_view kForDiabetics = "diabetic";
constexpr std::string_view kDiuretic = "diuretic";
constexpr std::string_view kLithium = "litio";
constexpr std::string_view kGallstones = "calcoli biliari";

// Records by their place in their list, from 0: the characteristics whose vegetables
// stimulate the bile, and so warn against gallstones ("Fluidificante della bile",
// "Stimolat. della secrez. biliare"), and the element "Vitamina K".
constexpr std::size_t kBileCharacteristics[] = {32, 65};
constexpr std::size_t kVitaminK = 35;

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view TrimmedBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsWordCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z');
}

std::string Quoted(std::string_view text) {
  return "\"" + cp437::ToUtf8(text) + "\"";
}

// One text of a record, its lines in lower case and joined by a blank, so that a phrase
// that runs on from one line into the next is found; each line's start and field are kept
// to report a finding on its own line.
struct JoinedText {
  std::string text;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> fields;

  bool Has(std::string_view lower_phrase) const {
    return text.find(lower_phrase) != std::string::npos;
  }
  std::size_t FieldAt(std::size_t position) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return fields[static_cast<std::size_t>(after - starts.begin()) - 1];
  }
};

// The position of `word` in `text` as a whole word, from `from`; npos when missing.
std::size_t FindWord(const std::string& text, std::string_view word, std::size_t from = 0) {
  for (auto at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !IsWordCharacter(text[at - 1]);
    const std::size_t end = at + word.size();
    if (starts && (end == text.size() || !IsWordCharacter(text[end]))) return at;
  }
  return std::string::npos;
}

class RecordView {
 public:
  RecordView(const FileLayout& layout, const SourceRecord& record, const std::string& file,
             std::vector<Diagnostic>& diagnostics)
      : layout_(layout),
        record_(record),
        file_(file),
        diagnostics_(diagnostics),
        keys_(SourceKeys(layout)) {}

  // The text of key `name`, empty when the layout has no such key.
  JoinedText Text(std::string_view name) const {
    JoinedText joined;
    const auto key = std::find_if(keys_.begin(), keys_.end(),
                                  [&](const SourceKey& k) { return k.name == name; });
    if (key == keys_.end()) return joined;
    for (const std::size_t field : key->fields) {
      if (!joined.text.empty()) joined.text += ' ';
      joined.starts.push_back(joined.text.size());
      joined.fields.push_back(field);
      joined.text += Lower(WithoutTrailingBlanks(record_.text.areas[field]));
    }
    return joined;
  }

  // The lines of key `name`, blanks around them removed.
  std::vector<std::string_view> Lines(std::string_view name) const {
    std::vector<std::string_view> lines;
    for (const auto& key : keys_) {
      if (key.name != name) continue;
      for (const std::size_t field : key.fields) {
        lines.push_back(TrimmedBlanks(record_.text.areas[field]));
      }
    }
    return lines;
  }

  std::size_t FirstField(std::string_view name) const {
    const auto key = std::find_if(keys_.begin(), keys_.end(),
                                  [&](const SourceKey& k) { return k.name == name; });
    return key->fields.front();
  }

  const std::vector<SourceKey>& Keys() const { return keys_; }

  void Report(std::size_t field, const std::string& message) const {
    const SourcePlace place = record_.area_places[field];
    diagnostics_.push_back({file_, place.line, place.column,
                            record_.label + ", " + AreaLabel(layout_, field) + ": " + message});
  }

 private:
  const FileLayout& layout_;
  const SourceRecord& record_;
  const std::string& file_;
  std::vector<Diagnostic>& diagnostics_;
  std::vector<SourceKey> keys_;
};

void CheckHedgedConditions(const RecordView& texts) {
  const JoinedText ailments = texts.Text("ailments");
  const std::size_t hedge = ailments.text.find(kHedge);
  for (const std::string_view condition : kSeriousConditions) {
    const std::size_t at = FindWord(ailments.text, condition);
    if (at == std::string::npos || (hedge != std::string::npos && at > hedge)) continue;
    texts.Report(ailments.FieldAt(at), "\"" + std::string(condition) +
                                           "\" is a serious condition, named only after \"" +
                                           std::string(kHedge) + "\"");
  }
}

// A syrup is sugar: a vegetable's record that gives one says it is not for diabetics.
void CheckVegetableSyrup(const RecordView& texts) {
  std::optional<std::size_t> syrup_field;
  bool for_diabetics = false;
  for (const auto& key : texts.Keys()) {
    const JoinedText text = texts.Text(key.name);
    const auto at = text.text.find(kSyrup);
    if (at != std::string::npos && !syrup_field) syrup_field = text.FieldAt(at);
    for_diabetics = for_diabetics || text.Has(kForDiabetics);
  }
  if (syrup_field && !for_diabetics) {
    texts.Report(*syrup_field, "a syrup: the record says it is not for diabetics");
  }
}

// Each preparation that is a syrup says it is not for diabetics, and each diuretic one
// warns those who take lithium, in its own text or in the record's further block.
void CheckPreparations(const RecordView& texts) {
  const JoinedText extra = texts.Text("extra_text");
  for (const auto& key : texts.Keys()) {
    if (!key.name.starts_with("text_")) continue;
    const JoinedText text = texts.Text(key.name);
    const JoinedText name = texts.Text("preparation_" + std::string(key.name.substr(5)));
    const auto says = [&](std::string_view phrase) {
      return text.Has(phrase) || extra.Has(phrase);
    };
    const auto is = [&](std::string_view phrase) { return text.Has(phrase) || name.Has(phrase); };
    if (is(kSyrup) && !says(kForDiabetics)) {
      texts.Report(key.fields.front(), "a syrup: the preparation says it is not for diabetics");
    }
    if (is(kDiuretic) && !says(kLithium)) {
      texts.Report(key.fields.front(),
                   "a diuretic: the preparation warns those who take lithium (\"litio\")");
    }
  }
}

// An ailment names at least one vegetable, or says in its first line that none is indicated.
void CheckAilmentLines(const RecordView& texts) {
  const auto lines = texts.Lines("vegetables");
  const std::size_t first = texts.FirstField("vegetables");
  if (std::all_of(lines.begin(), lines.end(), [](std::string_view l) { return l.empty(); })) {
    texts.Report(first, "no vegetable: an ailment with none says so in its first line, " +
                            Quoted(kNoVegetableLine));
    return;
  }
  if (lines.front() != kNoVegetableLine) return;
  for (std::size_t line = 1; line < lines.size(); ++line) {
    if (lines[line].empty()) continue;
    texts.Report(first + line, Quoted(lines[line]) + " follows " + Quoted(kNoVegetableLine) +
                                   ", which names no vegetable");
  }
}

const DataSetSource* Find(std::span<const DataSetSource> sources, const FileLayout& layout) {
  const auto found = std::find_if(sources.begin(), sources.end(), [&](const DataSetSource& s) {
    return s.layout == &layout && s.source->readable;
  });
  return found == sources.end() ? nullptr : &*found;
}

// Record `index` of a source, from 0; nullptr if missing.
const SourceRecord* RecordOf(const DataSetSource& source, std::size_t index) {
  return index < source.source->records.size() ? &source.source->records[index] : nullptr;
}

// The vegetable that `name` is, written in a field of `width`; nullopt for none.
std::optional<std::size_t> VegetableIndex(std::string_view name, std::size_t width) {
  for (std::size_t index = 0; index < datafiles::kVegetableNames.size(); ++index) {
    if (!name.empty() && NameInField(datafiles::kVegetableNames[index], width) == name) {
      return index;
    }
  }
  return std::nullopt;
}

// The vegetables that the `vegetables` text of a record names, one a line or separated by
// commas.
std::vector<std::size_t> ListedVegetables(const FileLayout& layout, const SourceRecord& record) {
  std::vector<std::size_t> listed;
  for (const auto& key : SourceKeys(layout)) {
    if (key.name != "vegetables") continue;
    for (const std::size_t field : key.fields) {
      std::string_view line = record.text.areas[field];
      const auto width = static_cast<std::size_t>(layout.fields[field].width);
      while (!line.empty()) {
        const std::size_t comma = std::min(line.find(','), line.size());
        if (const auto index = VegetableIndex(TrimmedBlanks(line.substr(0, comma)), width)) {
          listed.push_back(*index);
        }
        line.remove_prefix(std::min(comma + 1, line.size()));
      }
    }
  }
  return listed;
}

bool Contains(const std::vector<std::size_t>& list, std::size_t index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// Whether the vegetable's properties or use say `lower_phrase`, and where.
std::optional<std::size_t> WhereSaid(const RecordView& texts, std::string_view lower_phrase) {
  for (const std::string_view key : {"properties", "use"}) {
    const JoinedText text = texts.Text(key);
    const auto at = text.text.find(lower_phrase);
    if (at != std::string::npos) return text.FieldAt(at);
  }
  return std::nullopt;
}

void CheckVitaminK(const DataSetSource& vegetables, const DataSetSource& elements,
                   std::vector<Diagnostic>& diagnostics) {
  const SourceRecord* element = RecordOf(elements, kVitaminK);
  if (element == nullptr) return;
  const std::string_view name = datafiles::kElementNames[kVitaminK];
  const auto listed = ListedVegetables(datafiles::kElementsFile, *element);
  const std::string warning = Lower(kAnticoagulantWarning);
  for (std::size_t index = 0; index < vegetables.source->records.size(); ++index) {
    const RecordView texts(datafiles::kVegetablesFile, vegetables.source->records[index],
                           vegetables.file, diagnostics);
    const auto said = WhereSaid(texts, warning);
    if (Contains(listed, index) && !said) {
      texts.Report(texts.FirstField("use"), "the element " + Quoted(name) +
                                                " lists this vegetable: its properties or use "
                                                "carry " +
                                                Quoted(kAnticoagulantWarning));
    } else if (!Contains(listed, index) && said) {
      texts.Report(*said, "the anticoagulant warning goes with the vegetables that the element " +
                              Quoted(name) + " lists, and it does not list this one");
    }
  }
}

void CheckBileStimulants(const DataSetSource& vegetables, const DataSetSource& characteristics,
                         std::vector<Diagnostic>& diagnostics) {
  std::vector<bool> warned(vegetables.source->records.size(), false);
  for (const std::size_t item : kBileCharacteristics) {
    const SourceRecord* record = RecordOf(characteristics, item);
    if (record == nullptr) continue;
    const std::string_view name = datafiles::kCharacteristicNames[item];
    for (const std::size_t index : ListedVegetables(datafiles::kCharacteristicsFile, *record)) {
      if (index >= warned.size() || warned[index]) continue;
      const RecordView texts(datafiles::kVegetablesFile, vegetables.source->records[index],
                             vegetables.file, diagnostics);
      if (WhereSaid(texts, kGallstones)) continue;
      warned[index] = true;  // one message a vegetable
      texts.Report(texts.FirstField("use"), "the characteristic " + Quoted(name) +
                                                " lists this vegetable: its properties or use "
                                                "warn against gallstones (\"calcoli biliari\")");
    }
  }
}

}  // namespace

void CheckHealthRules(const FileLayout& layout, const Source& source, const std::string& file,
                      std::vector<Diagnostic>& diagnostics) {
  const bool preparations = &layout == &datafiles::kPreparationsFile ||
                            &layout == &datafiles::kPreparations1File ||
                            &layout == &datafiles::kPreparations2File;
  for (const SourceRecord& record : source.records) {
    const RecordView texts(layout, record, file, diagnostics);
    if (&layout == &datafiles::kVegetablesFile) {
      CheckHedgedConditions(texts);
      CheckVegetableSyrup(texts);
    } else if (&layout == &datafiles::kAilmentsFile) {
      CheckAilmentLines(texts);
    } else if (preparations) {
      CheckPreparations(texts);
    }
  }
}

void CheckDataSetRules(std::span<const DataSetSource> sources,
                       std::vector<Diagnostic>& diagnostics) {
  const DataSetSource* vegetables = Find(sources, datafiles::kVegetablesFile);
  if (vegetables == nullptr) return;
  if (const DataSetSource* elements = Find(sources, datafiles::kElementsFile)) {
    CheckVitaminK(*vegetables, *elements, diagnostics);
  }
  if (const DataSetSource* characteristics = Find(sources, datafiles::kCharacteristicsFile)) {
    CheckBileStimulants(*vegetables, *characteristics, diagnostics);
  }
}

}  // namespace verdure::datatool
