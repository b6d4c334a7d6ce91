// SPDX-License-Identifier: GPL-3.0-or-later
// The search over the bundled data: which records a query finds, and how their lines show.
// The expected records were read off the data's source texts, not off the program.
#include "lines/search.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bundled_data.hpp"

namespace verdure::test {
namespace {

using Command = lines::LineRequest::Command;

// Copying a Query copies only a view of `words`, not its elements. Those of kQueries live as long
// as that static table, which keeps the copies made by ValuesIn valid; a Query must not outlive
// the list it was built from.
struct Query {
  const char* name;
  std::initializer_list<std::string_view> words;
  std::set<std::string> expected;
};

// Stands before kQueries, which copies it during initialization: objects of one source file are
// initialized in the order of their definitions.
const std::set<std::string> kPregnancy = {
    "Verdure 17) Crescione",   "Verdure 21) Finocchio",   "Verdure 36) Prezzemolo",
    "Verdure 40) Rosmarino",   "Verdure 41) Salvia",      "Verdure 42) Sedano",
    "Preparati 12) Crescione", "Preparati 16) Finocchio", "Preparati 24) Prezzemolo",
    "Preparati 26) Rosmarino", "Preparati 27) Salvia",    "Preparati 28) Sedano",
    "Elementi 4) Calcio",      "Elementi 13) Iodio",
};

// Each `expected` is the complete set of headings, so an extra record fails as surely as a missing
// one. Several words must meet in one record: "mattarello" is found in Preparati 8 and "allicina"
// in Verdure 1, so together they find nothing. The two spellings of "quantità" carry the same set
// because the accent must make no difference.
const Query kQueries[] = {
    {"pregnancy_warnings", {"gravidanza"}, kPregnancy},
    {"word_start_in_capitals", {"GRAVID"}, kPregnancy},
    {"an_element",
     {"ferro"},
     {"Verdure 5) Barbabietola rossa", "Verdure 7) Bietola", "Verdure 12) Ceci",
      "Verdure 16) Cipollina", "Verdure 17) Crescione", "Verdure 18) Fagioli", "Verdure 20) Fava",
      "Verdure 25) Lenticchie", "Verdure 36) Prezzemolo", "Verdure 38) Ravanello",
      "Verdure 44) Spinaci", "Preparati 24) Prezzemolo", "Elementi 9) Ferro", "Elementi 19) Nikel",
      "Elementi 25) Rame", "Elementi 33) Vitamina C"}},
    {"an_ailment",
     {"ipertensione"},
     {"Affezioni 43) Ipertensione", "Verdure 1) Aglio", "Verdure 5) Barbabietola rossa",
      "Verdure 42) Sedano", "Verdure 44) Spinaci"}},
    {"only_in_a_preparation", {"mattarello"}, {"Preparati 8) Cavolo"}},
    {"accented_word_typed_without_accent",
     {"quantita"},
     {"Verdure 1) Aglio", "Verdure 13) Cetriolo", "Preparati 7) Carota", "Elementi 2) Arsenico",
      "Elementi 10) Fluoro", "Elementi 12) Idrati di Carb.", "Elementi 36) Vitamina K"}},
    {"accented_word_typed_with_accent",
     {"quantità"},
     {"Verdure 1) Aglio", "Verdure 13) Cetriolo", "Preparati 7) Carota", "Elementi 2) Arsenico",
      "Elementi 10) Fluoro", "Elementi 12) Idrati di Carb.", "Elementi 36) Vitamina K"}},
    {"two_words_of_one_record", {"allicina", "tumori"}, {"Verdure 1) Aglio"}},
    {"two_words_only_in_different_records", {"mattarello", "allicina"}, {}},
    {"inside_a_word_is_no_match", {"ravidanza"}, {}},
    {"nothing", {"zzzqqq"}, {}},
};

class BundledQuery : public ::testing::TestWithParam<Query> {};

TEST_P(BundledQuery, FindsExactlyTheRecordsThatHoldEveryWord) {
  // Never read by name, but it must outlive the search, which takes its files from the working
  // directory.
  const BundledDataDirectory data;
  const Query& query = GetParam();
  const lines::LineResult result = RunLines(Command::kSearch, query.words);
  EXPECT_EQ(Headings(result.output), query.expected) << result.output;
  // An empty `expected` also settles the status: finding nothing has a status of its own and
  // leaves the diagnostics empty.
  EXPECT_EQ(result.status, query.expected.empty() ? lines::kNothingFound : lines::kFound);
  EXPECT_EQ(result.diagnostics, "");
  // The count in all closes the output.
  const std::size_t count = query.expected.size();
  // Only one takes the singular: "mattarello" ends with "In tutto: 1 risultato", "zzzqqq" with "In
  // tutto: 0 risultati".
  EXPECT_THAT(result.output, ::testing::EndsWith("In tutto: " + std::to_string(count) +
                                                 (count == 1 ? " risultato\n" : " risultati\n")));
}

// The names become part of the test names, so they must be unique and hold only ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, BundledQuery, ::testing::ValuesIn(kQueries),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Search, ShowsTheMatchedLinesUnderTheirLabelsAndCountsEachCatalogue) {
  const BundledDataDirectory data;
  const lines::LineResult result = RunLines(Command::kSearch, {"ipertensione"});
  // The name field of the ailment, under the label of its record screen.
  EXPECT_THAT(result.output, ::testing::HasSubstr("Affezioni 43) Ipertensione\n"
                                                  "  Affezione: Ipertensione\n"));
  // Catalogues without a match are still listed with a zero. The counts add up to the five
  // headings that the "an_ailment" query expects.
  EXPECT_THAT(result.output, ::testing::HasSubstr("\nVerdure: 4 risultati\n"
                                                  "Caratteristiche: 0 risultati\n"
                                                  "Affezioni: 1 risultato\n"
                                                  "Preparati: 0 risultati\n"
                                                  "Elementi: 0 risultati\n"));
  // The vegetables come first, in list order, as the main menu has them.
  EXPECT_LT(result.output.find("Verdure 44)"), result.output.find("Affezioni 43)"));
  // The parenthesis closes the number, so "Verdure 1)" can't match within "Verdure 11)".
  EXPECT_LT(result.output.find("Verdure 1)"), result.output.find("Verdure 5)"));
}

TEST(Search, MarksTheWordsFoundOnlyWhenAsked) {
  const BundledDataDirectory data;
  // Built by hand because RunLines has no parameter for `highlight`. The command and the data
  // directory keep their defaults, and one request serves both runs, so that only the marking can
  // make them differ.
  lines::LineRequest request;
  request.words = {"gravid"};
  const std::string plain = lines::RunLineMode(request, terminal::GlyphSet::kUnicode).output;
  request.highlight = true;
  const std::string marked = lines::RunLineMode(request, terminal::GlyphSet::kUnicode).output;
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  // The word start that matched is marked, not the whole word.
  EXPECT_THAT(marked, ::testing::HasSubstr("in \x1b[1;31mgravid\x1b[manza"));
  // Marks aside, the same text.
  EXPECT_EQ(std::regex_replace(marked, std::regex("\x1b\\[[0-9;]*m"), ""), plain);
}

// A span is a start and an end offset, the end being one past the last matched character: in "non
// in gravidanza" the word starts at 7 and "gravid" is six long, which gives {7, 13}.
TEST(FindWords, FindsWordStartsOnlyAndJoinsOverlaps) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
    std::vector<lines::Span> spans;
  };
  // "ravid" lies inside a word and gives no span. "cav" and "cavolf" both match at 0, as {0, 3}
  // and {0, 6}, and must come back as the single span {0, 6}; separate matches stay apart, in line
  // order.
  const Case kCases[] = {
      {"non in gravidanza", {"gravid"}, {{7, 13}}},
      {"gravidanza", {"ravid"}, {}},
      {"cavolo e cavolfiore", {"cavol"}, {{0, 5}, {9, 14}}},
      {"cavolfiore", {"cav", "cavolf"}, {{0, 6}}},
      {"l acqua", {"acqua"}, {{2, 7}}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(lines::FindWords(c.line, c.words), c.spans) << c.line;
  }
}

}  // namespace
}  // namespace verdure::test
