// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/search.hpp"

#include <algorithm>

namespace verdure::lines {
namespace {

bool StartsWord(std::string_view folded, std::size_t at) {
  return at == 0 || folded[at - 1] == ' ';
}

// True when `word` starts a word somewhere in `folded`.
bool HoldsWord(std::string_view folded, const std::string& word) {
  for (std::size_t at = folded.find(word); at != std::string_view::npos;
       at = folded.find(word, at + 1)) {
    if (StartsWord(folded, at)) return true;
  }
  return false;
}

bool RecordHolds(const Record& record, const std::string& word) {
  return std::any_of(record.texts.begin(), record.texts.end(), [&](const RecordText& text) {
    return std::any_of(text.folded_lines.begin(), text.folded_lines.end(),
                       [&](std::string_view line) { return HoldsWord(line, word); });
  });
}

}  // namespace

std::vector<Span> FindWords(std::string_view folded_line, const std::vector<std::string>& words) {
  std::vector<Span> spans;
  for (const std::string& word : words) {
    for (std::size_t at = folded_line.find(word); at != std::string_view::npos;
         at = folded_line.find(word, at + 1)) {
      if (StartsWord(folded_line, at)) spans.push_back({at, at + word.size()});
    }
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  std::vector<Span> joined;
  for (const Span& span : spans) {
    if (!joined.empty() && span.begin <= joined.back().end) {
      joined.back().end = std::max(joined.back().end, span.end);
    } else {
      joined.push_back(span);
    }
  }
  return joined;
}

std::vector<RecordHit> Search(const DataSet& data, const std::vector<std::string>& words) {
  std::vector<RecordHit> hits;
  for (const Record& record : data.records) {
    if (!std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return RecordHolds(record, word); })) {
      continue;
    }
    RecordHit hit{.record = &record, .texts = {}};
    for (std::size_t t = 0; t < record.texts.size(); ++t) {
      TextHit text_hit{.text = t, .lines = {}};
      const RecordText& text = record.texts[t];
      for (std::size_t l = 0; l < text.folded_lines.size(); ++l) {
        std::vector<Span> spans = FindWords(text.folded_lines[l], words);
        if (!spans.empty()) text_hit.lines.push_back({.line = l, .spans = std::move(spans)});
      }
      if (!text_hit.lines.empty()) hit.texts.push_back(std::move(text_hit));
    }
    hits.push_back(std::move(hit));
  }
  return hits;
}

}  // namespace verdure::lines
