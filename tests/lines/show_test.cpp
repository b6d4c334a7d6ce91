// SPDX-License-Identifier: GPL-3.0-or-later
// One record shown whole: found by name or number, its texts under their labels in reading
// order, and for a vegetable its preparations and the lists that name it.
#include "lines/show.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundled_data.hpp"
#include "lines/closest_names.hpp"

namespace verdure::test {
namespace {

using Command = lines::LineRequest::Command;
using ::testing::HasSubstr;

struct Lookup {
  std::string_view name;
  const char* catalogue;
  const char* heading;
};

TEST(Show, FindsARecordByItsNameOrNumber) {
  const BundledDataDirectory data;
  const Lookup kCases[] = {
      {"aglio", nullptr, "Verdure 1) Aglio"},
      {"18", nullptr, "Verdure 18) Fagioli"},
      {"BARBABIETOLA  rossa", nullptr, "Verdure 5) Barbabietola rossa"},
      // Not a vegetable: the other catalogues, in order.
      {"ferro", nullptr, "Elementi 9) Ferro"},
      {"Ipertensione", nullptr, "Affezioni 43) Ipertensione"},
      // The list's name, with its two blanks, is matched word by word.
      {"acidità del sangue", nullptr, "Affezioni 2) Acidità  del sangue"},
      {"acidita del sangue", nullptr, "Affezioni 2) Acidità  del sangue"},
      // The record's own name, longer than the list's item.
      {"anticancerogeno (preventivo)", nullptr, "Caratteristiche 2) Anticancerogeno (prev.)"},
      {"aglio", "preparati", "Preparati 1) Aglio"},
      {"9", "elementi", "Elementi 9) Ferro"},
      {"28", "preparati", "Preparati 28) Sedano"},
  };
  for (const Lookup& c : kCases) {
    const lines::LineResult result = RunLines(Command::kShow, {c.name}, c.catalogue);
    EXPECT_EQ(result.status, lines::kFound) << c.name << result.diagnostics;
    EXPECT_THAT(result.output, ::testing::StartsWith(std::string(c.heading) + "\n")) << c.name;
  }
}

TEST(Show, AVegetableHasAllItsTextsInReadingOrderAndWhatNamesIt) {
  const BundledDataDirectory data;
  const lines::LineResult result = RunLines(Command::kShow, {"aglio"});
  const std::string& out = result.output;
  std::size_t at = 0;
  for (const char* label :
       {"  Verdura: Aglio\n", "  Caratteristiche: ", "  Proprietà: ", "  Elementi contenuti: ",
        "  Affezioni curate: ", "  Modo di impiego: ", "  Organi interessati: ",
        "  Preparazioni particolari:\n", "    Preparato: ", "  Elencata in:\n"}) {
    const std::size_t next = out.find(label, at);
    ASSERT_NE(next, std::string::npos) << label << "\n" << out;
    at = next;
  }
  // A text of several lines: the later ones under the first, past the label.
  EXPECT_THAT(out,
              ::testing::ContainsRegex("\n  Caratteristiche: [^\n]+\n                   [^ ]"));
  // Aglio is among the vegetables of these, in the characteristics', ailments' and elements'
  // own records.
  for (const char* listing : {"    Caratteristiche 77) Vermifugo\n",
                              "    Affezioni 43) Ipertensione\n", "    Elementi 1) Allile\n"}) {
    EXPECT_THAT(out, HasSubstr(listing));
  }
  // Not the ones that name only Cipollina or another vegetable starting alike.
  EXPECT_THAT(out, ::testing::Not(HasSubstr("Elementi 9) Ferro")));
}

TEST(Show, PreparationsHaveEachTheirOwnLabelAndTheHeadingOfTheirLastBlock) {
  const BundledDataDirectory data;
  const std::string out = RunLines(Command::kShow, {"cavolo"}, "preparati").output;
  EXPECT_THAT(out, HasSubstr("\n  Preparato: "));
  EXPECT_THAT(out, HasSubstr("\n  Preparato 2: "));
  EXPECT_THAT(out, HasSubstr("\n  Preparato 3: "));
  // The block's heading, held in the record, labels its text.
  EXPECT_THAT(out, ::testing::ContainsRegex("\n  Avvertenze: [A-Z]"));
}

TEST(Show, AnUnknownNameSaysSoWithTheClosestNames) {
  const BundledDataDirectory data;
  const lines::LineResult result = RunLines(Command::kShow, {"agli"});
  EXPECT_EQ(result.status, lines::kNothingFound);
  EXPECT_EQ(result.output, "");
  EXPECT_THAT(result.diagnostics, HasSubstr("\"agli\" non c'è"));
  EXPECT_THAT(result.diagnostics, HasSubstr("i nomi più vicini: Aglio"));

  const lines::LineResult number = RunLines(Command::kShow, {"41"}, "elementi");
  EXPECT_EQ(number.status, lines::kNothingFound);
  EXPECT_THAT(number.diagnostics, HasSubstr("da 1 a 40"));
}

TEST(Show, UsageFaultsAreStatusTwo) {
  const BundledDataDirectory data;
  const lines::LineResult catalogue = RunLines(Command::kShow, {"aglio"}, "ortaggi");
  EXPECT_EQ(catalogue.status, lines::kTrouble);
  EXPECT_THAT(catalogue.diagnostics, HasSubstr("\"ortaggi\""));
  EXPECT_EQ(RunLines(Command::kShow, {}).status, lines::kTrouble);
  EXPECT_EQ(RunLines(Command::kSearch, {}).status, lines::kTrouble);
}

TEST(ClosestNames, AreTheNearestByEditDistanceEarlierFirst) {
  struct Case {
    std::string_view a, b;
    std::size_t distance;
  };
  for (const Case& c :
       {Case{"aglio", "aglio", 0}, Case{"agli", "aglio", 1}, Case{"alghe", "aglio", 4},
        Case{"", "ceci", 4}, Case{"cipolla", "cipollina", 2}}) {
    EXPECT_EQ(lines::EditDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
  }
  const std::vector<std::string> names = {"aglio", "alghe", "ceci", "agli", "aglione"};
  EXPECT_EQ(lines::ClosestNames("aglio", names, 3), (std::vector<std::size_t>{0, 3, 4}));
  // A name far longer than any is compared by its start only, so its cost stays bounded.
  EXPECT_EQ(lines::EditDistance(std::string(1 << 20, 'a'), "a"), lines::kCompared - 1);
}

}  // namespace
}  // namespace verdure::test
