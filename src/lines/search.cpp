// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/search.hpp"

#include <algorithm>

namespace verdure::lines {
namespace {

// Each word is looked for on its own, so the words of a query may lie in different lines and texts
// of the record.
bool RecordHolds(const Record& record, const std::string& word) {
  return std::any_of(record.texts.begin(), record.texts.end(), [&](const RecordText& text) {
    return std::any_of(text.lines.begin(), text.lines.end(),
                       [&](const TextLine& line) { return HoldsWord(line.folded, word); });
  });
}

}  // namespace

std::vector<RecordHit> Search(const DataSet& data, const std::vector<std::string>& words) {
  std::vector<RecordHit> hits;
  for (const Record& record : data.records) {
    if (!std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return RecordHolds(record, word); })) {
      continue;
    }
    // The hit points into data.records, so it is valid only while `data` lives and its records
    // stay in place.
    RecordHit hit{.record = &record, .texts = {}};
    for (std::size_t t = 0; t < record.texts.size(); ++t) {
      TextHit text_hit{.text = t, .lines = {}};
      const RecordText& text = record.texts[t];
      for (std::size_t l = 0; l < text.lines.size(); ++l) {
        // Here one word is enough: once the record holds them all, every line with at least one of
        // them is kept.
        std::vector<Span> spans = FindWords(text.lines[l].folded, words);
        if (!spans.empty()) text_hit.lines.push_back({.line = l, .spans = std::move(spans)});
      }
      if (!text_hit.lines.empty()) hit.texts.push_back(std::move(text_hit));
    }
    hits.push_back(std::move(hit));
  }
  return hits;
}

}  // namespace verdure::lines
