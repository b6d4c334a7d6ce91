// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines/line_mode.hpp"

#include <algorithm>

#include "console/printable.hpp"
#include "lines/argument_text.hpp"
#include "lines/data_set.hpp"
#include "lines/json_output.hpp"
#include "lines/search.hpp"
#include "lines/show.hpp"
#include "lines/text_output.hpp"

namespace verdure::lines {
namespace {

// The words typed, read in the locale's character set; nothing, and the trouble said, when
// one of them is not text.
std::optional<ArgumentText> ReadWords(const std::vector<std::string>& words, LineResult& result) {
  // The two forms grow together, word by word and with the same blanks: cp437 serves the messages,
  // folded the matching.
  ArgumentText joined;
  for (const std::string& word : words) {
    const std::optional<ArgumentText> text = ReadArgument(word);
    if (!text) {
      result.diagnostics += "verdure: \"" + console::Printable(word) +
                            "\" non è testo nel set di caratteri della localizzazione\n";
      // The first unreadable word ends the reading, and RunLineMode then returns with the status
      // still at kTrouble.
      return std::nullopt;
    }
    // Testing the joined text rather than the word's position keeps an empty first argument from
    // leaving a leading blank.
    if (!joined.cp437.empty()) {
      joined.cp437 += ' ';
      joined.folded += ' ';
    }
    joined.cp437 += text->cp437;
    joined.folded += text->folded;
  }
  return joined;
}

void Search(const LineRequest& request, const DataSet& data, const std::vector<std::string>& words,
            const TextOutput& text, LineResult& result) {
  // Qualified, this names the search over the data set and not the function it stands in.
  const std::vector<RecordHit> hits = lines::Search(data, words);
  if (request.json) {
    result.output = JsonOfHits(hits);
  } else {
    text.SearchResults(hits, result.output);
  }
  // Finding nothing is not an error: the output is written all the same, as an empty array or as
  // counts of zero.
  result.status = hits.empty() ? kNothingFound : kFound;
}

void Show(const LineRequest& request, const DataSet& data, const ArgumentText& name,
          const Catalogue* catalogue, const TextOutput& text, LineResult& result) {
  const Record* record = FindRecord(data, name.folded, catalogue);
  // Asked apart from FindRecord, which does not say how it read the name. Digits too large for an
  // int, such as 99999999999, are looked up there as a name, yet still get the message with the
  // valid range here. An empty name would count as a number too, but RunLineMode turns it away
  // first.
  const bool number = std::all_of(name.cp437.begin(), name.cp437.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  if (record == nullptr && number) {
    // Must be the catalogue FindRecord falls back on for a bare number, or the message would give
    // the range of another one.
    const Catalogue& numbered = catalogue != nullptr ? *catalogue : Catalogues().front();
    result.diagnostics += "verdure: il numero " + name.cp437 + " non c'è tra " +
                          std::string(numbered.key) + " (da 1 a " +
                          std::to_string(numbered.names.size()) + ")\n";
    // A program reading the output gets an array even when nothing is found; the reason goes to
    // the diagnostics.
    if (request.json) result.output = "[]\n";
    result.status = kNothingFound;
    return;
  }
  if (record == nullptr) {
    result.diagnostics += "verdure: \"";
    // Escaped, since this text comes from the command line and may hold control bytes.
    text.Append(name.cp437, result.diagnostics, true);
    result.diagnostics += "\" non c'è";
    if (catalogue != nullptr) result.diagnostics += " tra " + std::string(catalogue->key);
    const std::vector<const Record*> nearest = NearestRecords(data, name.folded, catalogue);
    for (std::size_t i = 0; i < nearest.size(); ++i) {
      result.diagnostics += i == 0 ? "; i nomi più vicini: " : ", ";
      text.Append(nearest[i]->name, result.diagnostics);
      // Needed only when all catalogues were searched; otherwise the message has already named the
      // one.
      if (catalogue == nullptr)
        result.diagnostics += " (" + std::string(nearest[i]->catalogue->key) + ")";
    }
    result.diagnostics += '\n';
    if (request.json) result.output = "[]\n";
    result.status = kNothingFound;
    return;
  }
  // Holds the mentions until the output is written, as `also` points into it. Its records in turn
  // belong to `data`.
  std::optional<Mentions> mentions;
  if (record->catalogue->key == "verdure") mentions = MentionsOf(data, *record);
  const Mentions* also = mentions ? &*mentions : nullptr;
  if (request.json) {
    result.output = JsonOfRecord(*record, also);
  } else {
    text.WholeRecord(*record, also, result.output);
  }
  result.status = kFound;
}

}  // namespace

LineResult RunLineMode(const LineRequest& request, terminal::GlyphSet glyphs) {
  LineResult result;
  // Made for JSON too, because the diagnostics go through its Append.
  const TextOutput text(glyphs, request.highlight && !request.json);
  const Catalogue* catalogue = nullptr;
  if (request.catalogue) {
    catalogue = CatalogueOf(*request.catalogue);
    if (catalogue == nullptr) {
      result.diagnostics += "verdure: catalogo \"" + console::Printable(*request.catalogue) +
                            "\" sconosciuto (" + std::string(CatalogueKeys()) + ")\n";
      return result;
    }
  }
  if (request.words.empty()) {
    result.diagnostics += request.command == LineRequest::Command::kSearch
                              ? "verdure: manca la parola da cercare dopo cerca\n"
                              : "verdure: manca il nome o il numero dopo mostra\n";
    return result;
  }
  const std::optional<ArgumentText> words = ReadWords(request.words, result);
  if (!words) return result;

  // A vegetable shown names what lists it, so every catalogue is read for it.
  const bool search = request.command == LineRequest::Command::kSearch;
  // The catalogue limits a search only, and LoadDataSet below is given the same choice: change the
  // two together.
  DataSet data(MostBytesOf(search ? catalogue : nullptr));
  const std::vector<std::string> query = WordsOf(words->folded);
  // Search relies on this check: with no words, every record would pass its test for holding them
  // all.
  if (query.empty()) {
    result.diagnostics += search ? "verdure: la ricerca \"" : "verdure: il nome \"";
    text.Append(words->cp437, result.diagnostics, true);
    result.diagnostics += "\" non contiene parole (lettere o cifre)\n";
    return result;
  }
  // Show passes no query, since the nearest names and the mentions come from records that need not
  // hold the words typed.
  if (const std::optional<DataError> error =
          LoadDataSet(data, search ? catalogue : nullptr, search ? &query : nullptr)) {
    result.diagnostics += "verdure: " + error->message + " (in " + request.data_directory + ")\n";
    return result;
  }
  if (search) {
    Search(request, data, query, text, result);
  } else {
    Show(request, data, *words, catalogue, text, result);
  }
  // Has to follow Search and Show, which set the status: a short file turns even a successful
  // result into kTrouble, while the output found so far is kept.
  for (const std::string& problem : data.short_files) {
    result.diagnostics += "verdure: " + problem + '\n';
    result.status = kTrouble;
  }
  return result;
}

}  // namespace verdure::lines
