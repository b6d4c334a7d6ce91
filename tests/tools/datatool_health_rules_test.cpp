// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that keep the data set safe to act on: a source that breaks one fails the build
// with one message at its place, and --lenient lets it through like any fault of content;
// texts that keep the rules in the ways real records word them build.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datatool_sources.hpp"
#include "harness/temp_dir.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/health_rules.hpp"
#include "verdure-data/source_shape.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;
using datafiles::FileLayout;
using test::PlaceOf;
using test::ReplacedFirst;
using test::ValidSource;
using test::WriteValidSources;
using verdure::test::TempWorkingDirectory;
using verdure::test::WriteFile;

using Edit = std::function<std::string(std::string)>;

// The closure copies both strings, so an Edit can sit in a case table and run long after the
// arguments that made it are gone.
Edit Replacing(std::string needle, std::string by) {
  return [=](std::string s) { return ReplacedFirst(std::move(s), needle, by); };
}

// The first `needle` after `after`, replaced: a text that every record of the valid
// source shares, in one record only.
Edit ReplacingAfter(std::string after, std::string needle, std::string by) {
  // The expectations inside are non-fatal ones because the closure returns a string, and a fatal
  // assertion needs a function that returns void.
  return [=](std::string s) {
    // The search for the needle begins at this offset, so equal text in earlier records is passed
    // over. When the anchor is missing, the offset is npos, the second search finds nothing
    // either, and both expectations report it.
    const auto start = s.find(after);
    EXPECT_NE(start, std::string::npos) << "no " << after;
    const auto at = s.find(needle, start);
    EXPECT_NE(at, std::string::npos) << "no " << needle;
    // Calling replace at npos would throw; the text goes back unedited instead, with the failure
    // already recorded.
    if (at != std::string::npos) s.replace(at, needle.size(), by);
    return s;
  };
}

// The text `key` of the first record after `after`, all its lines, replaced by `lines`.
Edit ReplacingTextAfter(std::string after, std::string key, std::vector<std::string> lines) {
  // An empty `lines` leaves the key with an empty array, which is how the case of an ailment
  // without any line is made. The key is looked for from the anchor onwards, even past the end of
  // that record, so the anchored record must have it.
  return [=](std::string s) {
    // A missing anchor or key gives npos here, and npos carries on into the next search, so the
    // one check on `end` covers all three.
    const auto start = s.find(key + " = [", s.find(after));
    const auto end = s.find("\n]\n", start);
    EXPECT_NE(end, std::string::npos) << "no " << key << " after " << after;
    std::string text = key + " = [\n";
    for (const auto& line : lines) text += "  \"" + line + "\",\n";
    // `end` is the newline before the closing bracket, so `end + 2` lies just past the bracket.
    // The new text brings its own bracket, and the newline after the old one stays.
    if (end != std::string::npos) s.replace(start, end + 2 - start, text + "]");
    return s;
  };
}

// The edits take these two wordings from constants, while the expected messages below spell theirs
// out as literals; a change of wording has to be made in both places.
const std::string kWarning(kAnticoagulantWarning);
const std::string kNone(kNoVegetableLine);

// "line:column" of the first `needle` after the first `after` in `text`.
std::string PlaceAfter(std::string_view text, std::string_view after, std::string_view needle) {
  // The search starts where `after` begins, not where it ends, so the needle may overlap it.
  const auto at = text.find(needle, text.find(after));
  EXPECT_NE(at, std::string_view::npos) << "no " << needle << " after " << after;
  if (at == std::string_view::npos) return {};
  // On the first line there is no newline to find and this is npos; the unsigned subtraction below
  // then wraps round to `at + 1`, which is still the right column.
  const auto line_start = text.rfind('\n', at);
  const auto line =
      1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  // Columns start at 1 and count bytes, not characters: a newline at offset 9 and a needle at
  // offset 12 give column 3.
  return std::to_string(line) + ":" + std::to_string(at - line_start);
}

class DataToolHealthRules : public ::testing::Test {
 protected:
  // Writes the whole valid set first, then overwrites one file, because some rules compare files:
  // a vegetable's text is checked against the lists of the elements and characteristics. The
  // edited text is returned so that a test can work out where the message must point.
  std::string WriteSources(const FileLayout& layout, const Edit& edit) {
    WriteValidSources(source_);
    std::string edited = edit(ValidSource(layout, layout.record_count));
    WriteFile(source_ / SourceFileName(layout), edited);
    return edited;
  }

  // Gives the faults as formatted messages; an empty result means that the build reported none.
  std::vector<std::string> Build(BuildOptions options) {
    std::vector<std::string> messages;
    for (const auto& fault : BuildDataFiles(source_, out_, options).faults) {
      messages.push_back(FormatDiagnostic(fault));
    }
    // Each build starts without an output folder, so a strict run cannot influence the lenient one
    // after it. Nothing is raised if the build made no folder.
    fs::remove_all(out_);
    return messages;
  }

  // Declared before the two paths because their initializers read it; members are initialized in
  // the order of declaration.
  TempWorkingDirectory directory_;
  fs::path source_ = directory_.path() / "source";
  fs::path out_ = directory_.path() / "out";
};

TEST_F(DataToolHealthRules, EachBrokenRuleGivesItsMessageAtItsPlace) {
  struct Broken {
    const char* what;
    const FileLayout* layout;
    Edit edit;
    std::string anchor;  // where the message points: the first after `after`
    // Only the part after "file:line:column: ", which the loop puts in front.
    std::string message;
    std::string after = "";
  };
  const Broken cases[] = {
      {"a serious condition before the hedge", &datafiles::kVegetablesFile,
       Replacing("\"ailments 4.2 è\"", "\"Astenia, depressione; aiuto alle cure: edema.\""),
       "\"Astenia, depressione",
       "record 4 (Avena), ailments line 2: \"depressione\" is a serious condition, named only "
       "after \"aiuto alle cure:\""},
      {"a serious condition with no hedge at all", &datafiles::kVegetablesFile,
       Replacing("\"ailments 9.1 è\"", "\"Diarrea, ulcera gastrica.\""), "\"Diarrea",
       "record 9 (Carota), ailments line 1: \"ulcera\" is a serious condition, named only after "
       "\"aiuto alle cure:\""},
      {"kidney stones before the hedge", &datafiles::kVegetablesFile,
       Replacing("\"ailments 26.1 è\"", "\"Cistite, calcoli urinari.\""), "\"Cistite",
       "record 26 (Mais), ailments line 1: \"calcoli urinari\" is a serious condition, named "
       "only after \"aiuto alle cure:\""},
      {"a vegetable's syrup not said to be unfit for diabetics", &datafiles::kVegetablesFile,
       Replacing("\"properties 37.2 è\"", "\"lo sciroppo di rapa calma la tosse.\""),
       "\"lo sciroppo",
       "record 37 (Rapa), properties line 2: a syrup: the record says it is not for diabetics"},
      {"a syrup among the preparations", &datafiles::kPreparations1File,
       Replacing("\"preparation_2 1\"", "\"Sciroppo per la tosse\""), "\"text_2 1.1 è\"",
       "record 1 (Crescione), text_2 line 1: a syrup: the preparation says it is not for "
       "diabetics"},
      {"a diuretic preparation without the lithium warning", &datafiles::kPreparationsFile,
       Replacing("\"text_1 2.3 è\"", "\"come diuretico.\""), "\"text_1 2.1 è\"",
       "record 2 (Asparagi), text_1 line 1: a diuretic: the preparation warns those who take "
       "lithium (\"litio\")"},
      {"an ailment with no line at all", &datafiles::kAilmentsFile,
       ReplacingTextAfter("name = \"Colecistite\"", "vegetables", {}),
       "[[record]]\nname = \"Colecistite\"",
       "record 18 (Colecistite), vegetables line 1: no vegetable: an ailment with none says so "
       "in its first line, \"Nessuna: chiedi al medico\""},
      {"a vegetable after the line that says there is none", &datafiles::kAilmentsFile,
       ReplacingTextAfter("name = \"Colecistite\"", "vegetables", {kNone, "Aglio"}), "\"Aglio\"",
       "record 18 (Colecistite), vegetables line 2: \"Aglio\" follows \"Nessuna: chiedi al "
       "medico\", which names no vegetable",
       "name = \"Colecistite\""},
      {"a vegetable that the Vitamina K element lists, without the warning",
       &datafiles::kVegetablesFile, ReplacingAfter("name = \"Porro\"", kWarning, "use 35.2 è"),
       "\"use 35.1 è",
       "record 35 (Porro), use line 1: the element \"Vitamina K\" lists this vegetable: its "
       "properties or use carry \"Con anticoagulanti: consumo costante, dirlo al medico.\""},
      {"the anticoagulant warning on a vegetable that the element does not list",
       &datafiles::kVegetablesFile,
       Replacing("\"properties 2.3 è\"",
                 "\"con anticoagulanti: consumo costante, dirlo al medico.\""),
       "\"con anticoagulanti",
       "record 2 (Alghe), properties line 3: the anticoagulant warning goes with the vegetables "
       "that the element \"Vitamina K\" lists, and it does not list this one"},
      {"a vegetable that stimulates the bile, without the gallstone warning",
       &datafiles::kVegetablesFile,
       Replacing("\"use 7.1 è, non con calcoli biliari\"", "\"use 7.1 è\""), "\"use 7.1 è\"",
       "record 7 (Bietola), use line 1: the characteristic \"Fluidificante della bile\" lists "
       "this vegetable: its properties or use warn against gallstones (\"calcoli biliari\")"},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.what);
    const std::string edited = WriteSources(*broken.layout, broken.edit);
    const std::string file = (source_ / SourceFileName(*broken.layout)).string();
    // Exactly one message is accepted, so an edit must break a single rule and leave the others
    // kept.
    EXPECT_THAT(Build({}), ::testing::ElementsAre(file + ":" +
                                                  PlaceAfter(edited, broken.after, broken.anchor) +
                                                  ": " + broken.message));
    // The edited sources are still on disk, as Build removes only the output, so this run reads
    // the same broken text.
    EXPECT_THAT(Build({.lenient = true}), ::testing::IsEmpty());
  }
}

TEST_F(DataToolHealthRules, TextsThatKeepTheRulesBuild) {
  struct Kept {
    const char* what;
    const FileLayout* layout;
    Edit edit;
  };
  // These are near misses of the rules above. "Ulcerazioni", for one, begins with "ulcera", which
  // is a fault when it stands as a word of its own, and yet it must pass.
  const Kept cases[] = {
      {"a hedge that runs on into the next line", &datafiles::kVegetablesFile,
       [](std::string s) {
         // The hedge is split as "aiuto alle" and "cure:", so the two conditions after it pass
         // only if the lines are read as one text.
         return Replacing("\"ailments 15.2 è\"", "\"cure: pertosse, diabete.\"")(
             Replacing("\"ailments 15.1 è\"", "\"Tosse, calli; aiuto alle\"")(s));
       }},
      {"a word that only begins like a serious condition", &datafiles::kVegetablesFile,
       Replacing("\"ailments 9.1 è\"", "\"Ulcerazioni della bocca, calcoli biliari.\"")},
      {"the warning in another case, across two lines", &datafiles::kVegetablesFile,
       [](std::string s) {
         // The innermost edit runs first and takes the ready-made warning out of Aglio's record;
         // otherwise that copy could satisfy the rule and the split, lower-case one would go
         // untested.
         return Replacing("\"properties 1.3 è\"",
                          "\"anticoagulanti: consumo costante, dirlo al medico.\"")(
             Replacing("\"properties 1.2 è\"", "\"molta vitamina K; con\"")(
                 ReplacingAfter("name = \"Aglio\"", kWarning, "use 1.2 è")(s)));
       }},
      {"a syrup unfit for diabetics in the record's further block", &datafiles::kPreparations2File,
       [](std::string s) {
         // The caveat goes into `extra_text` while the syrup is named in `preparation_3`, so the
         // rule has to look beyond the preparation's own text.
         return Replacing("\"extra_text 1.3 è\"", "\"Lo sciroppo non è per i diabetici.\"")(
             Replacing("\"preparation_3 1\"", "\"Sciroppo di cavolo rosso\"")(s));
       }},
      {"a diuretic that warns those who take lithium", &datafiles::kPreparationsFile,
       Replacing("\"text_1 2.3 è\"", "\"come diuretico. Con il litio sentire il medico.\"")},
      {"an ailment that says no vegetable is indicated", &datafiles::kAilmentsFile,
       ReplacingTextAfter("name = \"Colecistite\"", "vegetables", {kNone})},
  };
  for (const auto& kept : cases) {
    SCOPED_TRACE(kept.what);
    WriteSources(*kept.layout, kept.edit);
    // Built strictly, since a lenient build would let a broken rule through and prove nothing.
    EXPECT_THAT(Build({}), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace verdure::datatool
