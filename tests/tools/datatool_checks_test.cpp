// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of `verdure-data build`: each bad source gives its one message, naming the
// file, the place, the record and the field; every fault of every file is reported; and
// nothing is written when there is any.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "datatool_sources.hpp"
#include "harness/temp_dir.hpp"
#include "verdure-data/build_command.hpp"
#include "verdure-data/cli.hpp"
#include "verdure-data/content_checks.hpp"
#include "verdure-data/diagnostic.hpp"
#include "verdure-data/file_io.hpp"
#include "verdure-data/source_shape.hpp"
#include "verdure-data/text_codec.hpp"
#include "verdure-data/toml_nesting.hpp"

namespace verdure::datatool {
namespace {

namespace fs = std::filesystem;
using datafiles::FileLayout;
using test::PlaceOf;
using test::ReplacedFirst;
using test::ValidSource;
using test::WriteValidSources;
using verdure::test::ReadFile;
using verdure::test::TempWorkingDirectory;
using verdure::test::WriteFile;

// Formats each fault with its file and place, in the report's order, so that the tests compare the
// whole line a user would read.
std::vector<std::string> Messages(const BuildReport& report) {
  std::vector<std::string> messages;
  for (const auto& fault : report.faults) messages.push_back(FormatDiagnostic(fault));
  return messages;
}

// One way to spoil a valid source. The edit must cause exactly one fault, because the test expects
// the message to stand alone, and anchor must first occur in the edited source where that fault is
// reported.
struct BadSource {
  const char* what;
  const FileLayout* layout;
  std::function<std::string(std::string)> edit;  // of the valid source of `layout`
  std::string anchor;    // where the fault is, in the edited source; empty for the whole file
  std::string message;   // after "file:line:column: "
  bool content = false;  // a fault of content, which --lenient lets through
};

// The needle may occur many times: "[[record]]\n" stands before each record, and the cases that
// use it expect their fault in record 1.
std::string Replace(std::string source, std::string_view needle, std::string_view by) {
  return ReplacedFirst(std::move(source), needle, by);
}

// Takes a text and not a char because "è" is two bytes in UTF-8. Zero times gives an empty string.
std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<BadSource>& BadSources() {
  using namespace datafiles;
  static const std::vector<BadSource> cases = {
      {"a text line too long, counted in characters", &kVegetablesFile,
       [](std::string s) {
         // 58 letters are 116 bytes in UTF-8 but 58 in code page 437. The message must count
         // characters: 58 for 55 is 3 too long.
         return Replace(s, "\"characteristics 2.2 è\"", "\"" + Repeated("è", 58) + "\"");
       },
       "\"èèè", "record 2 (Alghe), characteristics line 2: 3 characters too long (58 for 55)"},
      {"a name too long for its field", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"Barbabietola\"", "\"Barbabietola rossa\""); },
       "\"Barbabietola rossa\"",
       "record 5 (Barbabietola rossa), name: 3 characters too long (18 for 15)"},
      {"unused bytes too long", &kCharacteristicsFile,
       [](std::string s) {
         // The valid source leaves out the key unused, so the edit adds it under the name. Six
         // characters pass the five that the field holds.
         return Replace(s, "name = \"Antidiarroico\"\n",
                        "name = \"Antidiarroico\"\nunused = \"123456\"\n");
       },
       "\"123456\"", "record 3 (Antidiarroico), unused: 1 character too long (6 for 5)"},
      {"a character outside code page 437", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"organs 3\"", "\"organi €\""); }, "\"organi €\"",
       "record 3 (Asparagi), organs: character \"€\" (U+20AC) at position 8 is not in code "
       "page 437"},
      {"a control character", &kAilmentsFile,
       [](std::string s) { return Replace(s, "\"Anemia\"", "\"Ane\\tmia\""); }, "\"Ane\\tmia\"",
       "record 8 (Ane\\u0009mia), name: control character U+0009 at position 4 "
       "(to store that byte, write its glyph \"○\")"},
      {"a record too few", &kPreparations1File,
       [](std::string s) { return s.substr(0, s.rfind("\n[[record]]")); }, "",
       "7 records expected, 6 found", true},
      {"a record too many", &kPreparations2File,
       [](std::string s) { return s + "\n[[record]]\nvegetable = \"Sedano\"\n"; }, "",
       "5 records expected, 6 found", true},
      {"a name that is not the record's item", &kCharacteristicsFile,
       [](std::string s) { return Replace(s, "\"Antidiarroico\"", "\"Antidiarroica\""); },
       "\"Antidiarroica\"",
       "record 3 (Antidiarroica), name: \"Antidiarroica\" is not item 3 of the list, "
       "\"Antidiarroico\"",
       true},
      {"a long name cut elsewhere than at a word boundary", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"Barbabietola\"", "\"Barbabietola ro\""); },
       "\"Barbabietola ro\"",
       "record 5 (Barbabietola ro), name: \"Barbabietola ro\" is not item 5 of the list, "
       "\"Barbabietola\"",
       true},
      {"a short word written out with a word added", &kCharacteristicsFile,
       [](std::string s) {
         // Writing "funz." out as "funzioni" is allowed; the added "delle", which has no
         // counterpart in the item, is what makes this name wrong.
         return Replace(s, "\"Equilibratore funz. nutritive\"",
                        "\"Equilibratore delle funzioni nutritive\"");
       },
       "\"Equilibratore delle",
       "record 30 (Equilibratore delle funzioni nutritive), name: \"Equilibratore delle "
       "funzioni nutritive\" is not item 30 of the list, \"Equilibratore funz. nutritive\"",
       true},
      {"a short word written out as a word it does not begin", &kCharacteristicsFile,
       [](std::string s) {
         // "Regolat." may be written out as a word that begins with "Regolat". "Regolazione" parts
         // from it after "Regola", so it does not match.
         return Replace(s, "\"Regolat. del ricambio cellulare\"",
                        "\"Regolazione del ricambio cellulare\"");
       },
       "\"Regolazione",
       "record 41 (Regolazione del ricambio cellulare), name: \"Regolazione del ricambio "
       "cellulare\" is not item 41 of the list, \"Regolat. del ricambio cellulare\"",
       true},
      {"a short word cut short otherwise", &kCharacteristicsFile,
       [](std::string s) {
         // "Regolatore" is a good form of "Regolat.", but "funzion." is neither the item's "funz."
         // nor a word written out, since it still ends in a full stop.
         return Replace(s, "\"Regolat. delle funz. intestinali\"",
                        "\"Regolatore delle funzion. intestinali\"");
       },
       "\"Regolatore delle",
       "record 43 (Regolatore delle funzion. intestinali), name: \"Regolatore delle funzion. "
       "intestinali\" is not item 43 of the list, \"Regolat. delle funz. intestinali\"",
       true},
      {"a whole word of the item cut short in the record", &kCharacteristicsFile,
       [](std::string s) { return Replace(s, "\"Stimolatore epatico\"", "\"Stimolat. epatico\""); },
       "\"Stimolat. epatico\"",
       "record 68 (Stimolat. epatico), name: \"Stimolat. epatico\" is not item 68 of the list, "
       "\"Stimolatore epatico\"",
       true},
      {"a whole word of the item in another case", &kElementsFile,
       [](std::string s) { return Replace(s, "\"Idrati di Carb.\"", "\"idrati di carbonio\""); },
       "\"idrati di carbonio\"",
       "record 12 (idrati di carbonio), name: \"idrati di carbonio\" is not item 12 of the list, "
       "\"Idrati di Carb.\"",
       true},
      {"a preparation record of another item than the map gives", &kPreparations2File,
       [](std::string s) { return Replace(s, "\"Cavolo\"", "\"Cipolla\""); }, "\"Cipolla\"",
       "record 1 (Cipolla), vegetable: \"Cipolla\" is not item 8 of the list, \"Cavolo\"", true},
      {"an unknown vegetable in a characteristic", &kCharacteristicsFile,
       [](std::string s) { return Replace(s, "\"Cavolfiore\"", "\"Cavolfiori\""); },
       "\"Cavolfiori\"",
       "record 1 (Antianemico), vegetables line 3: \"Cavolfiori\" is not one of the 45 vegetables",
       true},
      {"an unknown vegetable in an ailment", &kAilmentsFile,
       [](std::string s) { return Replace(s, "\"Carciofo\"", "\"Carciofi\""); }, "\"Carciofi\"",
       "record 1 (Acetonemia), vegetables line 1: \"Carciofi\" is not one of the 45 vegetables",
       true},
      {"an unknown vegetable in an element's list", &kElementsFile,
       [](std::string s) { return Replace(s, "\"Aglio, Cipolla\"", "\"Aglio, Cipola\""); },
       "\"Aglio, Cipola\"",
       "record 1 (Allile), vegetables line 1: \"Cipola\" is not one of the 45 vegetables", true},
      {"a vegetable split across the two lines of an element's list", &kElementsFile,
       [](std::string s) {
         // Read together, the two lines would give the name "Barbabietola rossa". The one fault is
         // placed at the line where the name begins, and no second one is expected for "rossa" on
         // the next line.
         return Replace(s, "\"Aglio, Cipolla\",\n  \"Porro\"",
                        "\"Aglio, Barbabietola\",\n  \"rossa, Porro\"");
       },
       "\"Aglio, Barbabietola\"",
       "record 1 (Allile), vegetables line 1: the name \"Barbabietola rossa\" runs on into the "
       "next line; a name stays on one line",
       true},
      {"a number for a string", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"organs 1\"", "33"); }, "33\n",
       "record 1 (Aglio), organs: expected a string, found integer"},
      {"a string for the lines of a text", &kElementsFile,
       [](std::string s) {
         // The needle is the whole array as ValidSource lays it out, with its line breaks and
         // indents; a change of that layout has to be made here too.
         return Replace(s,
                        "notes = [\n  \"notes 1.1 è\",\n  \"notes 1.2 è\",\n  \"notes 1.3 è\",\n]",
                        "notes = \"notes\"");
       },
       "\"notes\"", "record 1 (Allile), notes: expected an array of up to 3 strings, found string"},
      {"a line that is not a string", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"properties 1.2 è\"", "true"); }, "true",
       "record 1 (Aglio), properties line 2: expected a string, found boolean"},
      {"too many lines", &kCharacteristicsFile,
       [](std::string s) {
         // Record 1 already has its five lines, so one more at the top makes six. The fault is
         // placed at the array's opening bracket, not at the line too many.
         return Replace(s, "vegetables = [\n", "vegetables = [\n  \"Aglio\",\n");
       },
       "[\n  \"Aglio\"", "record 1 (Antianemico), vegetables: 6 lines, the text has 5"},
      {"an unknown key in a record", &kVegetablesFile,
       [](std::string s) { return Replace(s, "[[record]]\n", "[[record]]\ncolour = \"verde\"\n"); },
       "colour",
       "record 1 (Aglio), unknown key \"colour\" (a record holds name, characteristics, "
       "properties, elements, ailments, use, organs, filler, unused and partial_length)"},
      {"an unknown key outside the records", &kAilmentsFile,
       [](std::string s) { return "title = \"Affezioni\"\n" + s; }, "title",
       "unknown key \"title\" (a source holds [[record]] tables only)"},
      {"a filler that is neither blank nor zero", &kPreparationsFile,
       [](std::string s) { return Replace(s, "[[record]]\n", "[[record]]\nfiller = \"zeros\"\n"); },
       "\"zeros\"", "record 1 (Aglio), filler: expected \"blank\" or \"zero\""},
      {"an incomplete record that is not the last", &kPreparationsFile,
       [](std::string s) {
         // The length 100 is within the range of 1 to 279, so what is wrong is the place alone:
         // the key stands in the first of 16 records.
         return Replace(s, "[[record]]\n", "[[record]]\npartial_length = 100\n");
       },
       "100", "record 1 (Aglio), partial_length: only the last record can be incomplete"},
      {"an incomplete record length out of range", &kPreparationsFile,
       [](std::string s) { return s + "partial_length = 280\n"; }, "280",
       "record 16 (Rosmarino), partial_length: expected a number of bytes from 1 to 279"},
      {"an incomplete last record in the data set", &kPreparationsFile,
       [](std::string s) { return s + "partial_length = 100\n"; },
       "[[record]]\nvegetable = \"Rosmarino\"",
       "record 16 (Rosmarino), incomplete (partial_length); the data set holds whole records",
       true},
      {"a C1 control character, a terminal's CSI", &kVegetablesFile,
       [](std::string s) { return Replace(s, "\"organs 3\"", "\"organi \\u009B2J\""); },
       "\"organi \\u009B",
       "record 3 (Asparagi), organs: character \"\\u009B\" (U+009B) at position 8 is not in code "
       "page 437"},
      {"a direction override in a name", &kAilmentsFile,
       [](std::string s) { return Replace(s, "\"Anemia\"", "\"Ane\\u202Emia\""); },
       "\"Ane\\u202Emia\"",
       "record 8 (Ane\\u202Emia), name: character \"\\u202E\" (U+202E) at position 4 is not in "
       "code page 437"},
      {"a direction isolate and an escape in an unknown key", &kVegetablesFile,
       [](std::string s) {
         // The doubled backslashes put TOML escapes into the source, so the file is plain ASCII
         // and the characters arise when it is parsed. The message must turn them into escapes
         // again.
         return Replace(s, "[[record]]\n", "[[record]]\n\"\\u2066\\u001B[2J\" = 1\n");
       },
       "\"\\u2066",
       "record 1 (Aglio), unknown key \"\\u2066\\u001B[2J\" (a record holds name, characteristics, "
       "properties, elements, ailments, use, organs, filler, unused and partial_length)"},
      {"a dotted key of 40,000 parts", &kPreparationsFile,
       [](std::string s) { return s + "deep" + Repeated(".deep", 39999) + " = 1\n"; }, "deep.deep",
       "nested more than 128 levels deep"},
      {"a table header of 40,000 parts", &kElementsFile,
       [](std::string s) { return s + "[head" + Repeated(".head", 39999) + "]\n"; }, "head.head",
       "nested more than 128 levels deep"},
      {"inline tables of dotted keys, nested until they pass the limit", &kCharacteristicsFile,
       [](std::string s) {
         // Each pass adds three key parts, so 41 passes make 123 levels and 42 make 126. With the
         // levels of [[record]] and nest on top, k42.b.c is the first key past 128, and the fault
         // is placed at its start.
         std::string nested;
         for (int level = 1; level <= 50; ++level)
           nested += "{k" + std::to_string(level) + ".b.c = ";
         // As many braces are closed as were opened, so the text is well formed and its depth is
         // the only fault.
         return Replace(s, "[[record]]\n",
                        "[[record]]\nnest = " + nested + "1" + Repeated("}", 50) + "\n");
       },
       "k42.b", "nested more than 128 levels deep"},
  };
  return cases;
}

// Each test gets a fresh temporary directory. Neither source_ nor out_ exists at first, so the
// tests can tell from the presence of out_ whether a build wrote anything.
class DataToolChecks : public ::testing::Test {
 protected:
  // Valid sources of all seven files in source/, with `edit` applied to that of `layout`.
  std::string WriteSources(const FileLayout& layout,
                           const std::function<std::string(std::string)>& edit) {
    // All seven sources are written anew before one is replaced, which also undoes the edit of an
    // earlier call. The edited text is returned because PlaceOf needs it to find the line and
    // column of a fault.
    WriteValidSources(source_);
    std::string edited = edit(ValidSource(layout, layout.record_count));
    WriteFile(source_ / SourceFileName(layout), edited);
    return edited;
  }

  // Must stay declared before source_ and out_: members are initialised in order of declaration,
  // and both take their path from this one.
  TempWorkingDirectory directory_;
  fs::path source_ = directory_.path() / "source";
  fs::path out_ = directory_.path() / "out";
};

TEST_F(DataToolChecks, ValidSourcesBuildAllSevenFiles) {
  WriteValidSources(source_);
  const BuildReport report = BuildDataFiles(source_, out_, {});
  EXPECT_THAT(Messages(report), ::testing::IsEmpty());
  for (const auto* layout : datafiles::AllFileLayouts()) {
    // This form of file_size throws when the file is missing, so a file that was not built fails
    // the test as well.
    EXPECT_EQ(fs::file_size(out_ / layout->file_name),
              static_cast<std::uintmax_t>(layout->record_count * layout->record_length))
        << layout->file_name;
  }
  const std::string caraver = ReadFile(out_ / "CARAVER.DAT");
  // The name's field is padded with blanks, not zeros: 11 letters and 29 blanks fill its 40 bytes.
  EXPECT_EQ(caraver.substr(0, 40), "Antianemico" + std::string(29, ' '));
  EXPECT_EQ(caraver.substr(115, 10), std::string(10, ' ')) << "a vegetable and the unused bytes";
}

TEST_F(DataToolChecks, EachBadSourceGivesItsMessageAndWritesNothing) {
  for (const auto& bad : BadSources()) {
    SCOPED_TRACE(bad.what);
    const std::string edited = WriteSources(*bad.layout, bad.edit);
    const std::string file = (source_ / SourceFileName(*bad.layout)).string();
    // A fault of the whole file has no line or column, so its message follows the file name
    // directly.
    const std::string place = bad.anchor.empty() ? "" : ":" + PlaceOf(edited, bad.anchor);

    const BuildReport strict = BuildDataFiles(source_, out_, {});
    // ElementsAre allows this one message and no other, so a fault that sets off further faults
    // fails here.
    EXPECT_THAT(Messages(strict), ::testing::ElementsAre(file + place + ": " + bad.message));
    // A refused build must not even create the output directory.
    EXPECT_FALSE(fs::exists(out_));

    // Builds again from the same edited sources. Being lenient drops the faults of content and
    // writes the file, but a fault of form gives the same message as before.
    const BuildReport lenient = BuildDataFiles(source_, out_, {.lenient = true});
    if (bad.content) {
      EXPECT_THAT(Messages(lenient), ::testing::IsEmpty());
      EXPECT_TRUE(fs::exists(out_ / bad.layout->file_name));
    } else {
      EXPECT_THAT(Messages(lenient), ::testing::ElementsAre(file + place + ": " + bad.message));
      EXPECT_FALSE(fs::exists(out_));
    }
    // The lenient build may have written files, which would fail the strict check of the next
    // case.
    fs::remove_all(out_);
  }
}

// A record's name may write out the short words of its item and leave out its runs of
// blanks; the name is stored as written.
TEST_F(DataToolChecks, ANameMayWriteItsItemInFull) {
  // The item is the name as ValidSource writes it, and record counts from 1.
  struct FullName {
    const FileLayout* layout;
    int record;
    std::string item;
    std::string name;
  };
  // The cases write out two short words in one name, a short word with no blank after its full
  // stop, and one inside brackets. They also reduce two blanks to one, and add a blank before a
  // bracket where the item has none.
  const FullName kFullNames[] = {
      {&datafiles::kCharacteristicsFile, 43, "Regolat. delle funz. intestinali",
       "Regolatore delle funzioni intestinali"},
      {&datafiles::kCharacteristicsFile, 55, "Rinforz.delle immunità naturali",
       "Rinforzatore delle immunità naturali"},
      {&datafiles::kCharacteristicsFile, 2, "Anticancerogeno (prev.)",
       "Anticancerogeno (preventivo)"},
      {&datafiles::kCharacteristicsFile, 31, "Equilibratore  sistema nervoso",
       "Equilibratore sistema nervoso"},
      {&datafiles::kAilmentsFile, 2, "Acidità  del sangue", "Acidità del sangue"},
      {&datafiles::kElementsFile, 12, "Idrati di Carb.", "Idrati di carbonio"},
      {&datafiles::kElementsFile, 23, "Potassio(sali)", "Potassio (sali)"},
  };
  for (const auto& full : kFullNames) {
    SCOPED_TRACE(full.name);
    // The lambda holds a reference to the loop's case, which is enough because WriteSources calls
    // it before returning.
    WriteSources(*full.layout, [&](std::string s) {
      return Replace(s, "\"" + full.item + "\"", "\"" + full.name + "\"");
    });
    EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {})), ::testing::IsEmpty());
    const std::string bytes = ReadFile(out_ / full.layout->file_name);
    const auto width = static_cast<std::size_t>(full.layout->fields.front().width);
    // The stored length is that in code page 437, one byte a character: "Rinforzatore delle
    // immunità naturali" takes 36 bytes here and 37 in UTF-8.
    const std::string stored = cp437::FromUtf8(full.name).bytes;
    // Records follow one another with no header, so record 43 starts after 42 record lengths, and
    // the name is the first field. The count of blanks is unsigned, so a name added to the table
    // must fit its field or the subtraction wraps.
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>((full.record - 1) * full.layout->record_length),
                           width),
              stored + std::string(width - stored.size(), ' '));
    // Removed so that the next case cannot read a file left by this one.
    fs::remove_all(out_);
  }
}

TEST_F(DataToolChecks, TomlSyntaxErrorNamesItsPlace) {
  // Leaves out the closing quote. A basic TOML string cannot run over the end of its line, so the
  // error belongs to that line.
  const std::string edited = WriteSources(
      datafiles::kAilmentsFile, [](std::string s) { return Replace(s, "\"Gotta\"", "\"Gotta"); });
  const BuildReport report = BuildDataFiles(source_, out_, {});
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0].file, (source_ / "affever.toml").string());
  EXPECT_THAT(PlaceOf(edited, "\"Gotta"),
              ::testing::StartsWith(std::to_string(report.faults[0].line) + ":"));
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(DataToolChecks, ASourceWhoseReadFailsIsAFault) {
  WriteValidSources(source_);
  // The valid file has to go first, because create_symlink fails where the name is already taken.
  fs::remove(source_ / "affever.toml");
  // A regular file, as far as its name tells, whose first read fails.
  fs::create_symlink("/proc/self/mem", source_ / "affever.toml");
  // The message names the link in the source directory, not its target, and gives the system's
  // reason. A failed read must not pass for an empty source.
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {})),
              ::testing::ElementsAre((source_ / "affever.toml").string() +
                                     ": cannot read: Input/output error"));
  EXPECT_FALSE(fs::exists(out_));
}

// A source larger than any real one is refused by its size, before any of it is read, so
// that a huge (even sparse) file costs neither the time nor the memory to read it.
TEST_F(DataToolChecks, ASourceLargerThanAnyRealOneIsRefusedUnread) {
  WriteValidSources(source_);
  const fs::path huge = source_ / "verdur.toml";
  // Growing the file keeps the valid text at its start and adds zeros after it. The limit is 16
  // MiB, 16777216 bytes, so this is one byte too many.
  fs::resize_file(huge, kLargestSource + 1);  // sparse: only zeros, never written
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {})),
              ::testing::ElementsAre(huge.string() +
                                     ": cannot read: larger than any source can be (16777217 "
                                     "bytes, at most 16777216)"));
  EXPECT_FALSE(fs::exists(out_));

  // At exactly the limit the size is accepted. The zeros after the text may still cause other
  // faults, so the check below rules out the message about size and nothing more.
  fs::resize_file(huge, kLargestSource);  // the largest size read
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {})),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("larger than"))));
}

// The nesting of texts that a reader out of step with TOML would count wrong: "@" marks
// the key or bracket that first passes the limit, when one does.
TEST(DataToolNesting, CountsKeysTablesAndArraysButNotTextsOrComments) {
  // Each part of a dotted key is a level and so is each array bracket, while the brace of an
  // inline table adds none: "t = {a = {b = [ {c.d = 1} ]}}" makes 6. A quoted key is one part
  // whatever dots it holds, and the dots of numbers count for nothing. Some strings end in four or
  // five quotes, of which the last three close them.
  const struct {
    std::size_t levels;
    std::string_view toml;
  } cases[] = {
      {3, "a.b.c = 1"},
      {2, "@a.b.c = 1"},
      {2, "a . b = 1\n@a . b . c = 1"},
      {3, "x = [[@[1]]]"},
      {3, "x = [ 1, [ 2, 3 ], [@[4]] ]"},
      {5, "t = {a = {b = [ {@c.d = 1} ]}}"},
      {6, "t = {a = {b = [ {c.d = 1} ]}}"},
      {3, "[[a]]\n[a.b]\n@c = 1"},
      {4, "[[a]]\n[a.b]\nc = 1"},
      {2, "[@a.b]"},
      {2, "[[@a.b.c]]"},
      {1, "s = \"a.b.c [[[[ {{{{\" # [[[[\nt = 'x.y.z' # {{{\n\"q.r\" = 1"},
      {3, "m = ['''x [[['''', [@[[[1]]]] ]"},
      {3, "m = [\"\"\"x \\\"\"\" [[[\"\"\"\"\", [@[[[1]]]] ]"},
      {3, "m = [\"a\\\"b [[\", [@[[[1]]]] ]"},
      {3, "m = [\"a\\\\\", [@[[[1]]]] ]"},
      {2, "a = [ # [[[[\n 1.5, # {{{{\n 1979-05-27 07:32:00, ]\n@b.c.d = 1"},
      {2, "a = { \"x.y\" = 1, 'z' = {} }\n@b.c.d = 1"},
  };
  for (const auto& c : cases) {
    // The mark is taken out before the call, so its index is also the offset of the character
    // after it: "[@a.b]" becomes "[a.b]" and the expected result is 1. A case without a mark
    // expects no result.
    const auto marked = c.toml.find('@');
    std::string text(c.toml);
    if (marked != std::string_view::npos) text.erase(marked, 1);
    const auto expected =
        marked == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(marked);
    EXPECT_EQ(FindNestingDeeperThan(text, c.levels), expected) << c.toml;
  }
}

TEST(DataToolMessages, ShowControlsAndDirectionControlsAsEscapes) {
  // The file name is escaped as well as the message, since either could carry a control character
  // to a terminal. U+009B is the one-character form of the CSI that starts terminal commands.
  EXPECT_EQ(FormatDiagnostic({.file = "a\u009B.toml", .line = 2, .column = 3, .message = "\u202E"}),
            "a\\u009B.toml:2:3: \\u202E");
}

TEST_F(DataToolChecks, AllFaultsOfAllFilesAreReportedInOrder) {
  WriteValidSources(source_);
  WriteFile(source_ / "verdur.toml",
            Replace(Replace(ValidSource(datafiles::kVegetablesFile, 45), "\"organs 9\"", "9"),
                    "\"Aglio\"", "\"Agli\""));
  WriteFile(source_ / "carever.toml", ValidSource(datafiles::kElementsFile, 39));
  fs::create_directories(out_);
  // An earlier build's file, which the failed build has to leave as it is.
  WriteFile(out_ / "VERDUR.DAT", "old");

  const BuildReport report = BuildDataFiles(source_, out_, {});
  ASSERT_EQ(report.faults.size(), 3u);
  EXPECT_THAT(report.faults[0].message, ::testing::StartsWith("record 1 (Agli), name:"));
  EXPECT_THAT(report.faults[1].message, ::testing::StartsWith("record 9 (Carota), organs:"));
  EXPECT_EQ(report.faults[2].message, "40 records expected, 39 found");
  EXPECT_EQ(ReadFile(out_ / "VERDUR.DAT"), "old");
  // The old file is the only entry, so the failed build left no new or half-written file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(out_), fs::directory_iterator()), 1);
}

TEST_F(DataToolChecks, MissingSourceFailsStrictAndIsSkippedLenient) {
  WriteValidSources(source_);
  fs::remove(source_ / "precor1.toml");
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {})),
              ::testing::ElementsAre((source_ / "precor1.toml").string() + ": missing"));
  EXPECT_FALSE(fs::exists(out_));

  // A lenient build takes the missing source as left out: the other files are written, and no
  // empty PRECOR1.DAT is made in its place.
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_, {.lenient = true})), ::testing::IsEmpty());
  EXPECT_TRUE(fs::exists(out_ / "PRECOR.DAT"));
  EXPECT_FALSE(fs::exists(out_ / "PRECOR1.DAT"));

  // With no source at all even a lenient build reports a fault, so that a wrong directory does not
  // pass for a build with nothing to do.
  fs::remove_all(source_);
  fs::create_directories(source_);
  EXPECT_THAT(Messages(BuildDataFiles(source_, out_ / "none", {.lenient = true})),
              ::testing::ElementsAre(source_.string() + ": no source file found"));
}

TEST(DataToolLists, EveryRecordHasAnItemWhoseNameFitsItsField) {
  for (const auto* layout : datafiles::AllFileLayouts()) {
    const auto items = RecordItems(*layout);
    // Content checks pair records with items by number, so a list one item short would leave a
    // record without its name. The check is fatal for the layout at hand and those after it.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(layout->record_count)) << layout->file_name;
    const auto width = static_cast<std::size_t>(layout->fields.front().width);
    for (const auto& item : items) {
      EXPECT_FALSE(item.name.empty()) << layout->file_name;
      EXPECT_LE(NameInField(item.name, width).size(), width) << item.name;
    }
  }
  // The full name has 18 characters. Cutting at 15 would leave "Barbabietola ro", so the cut goes
  // back to the end of the last whole word; a field of 18 takes the name whole.
  EXPECT_EQ(NameInField("Barbabietola rossa", 15), "Barbabietola");
  EXPECT_EQ(NameInField("Barbabietola rossa", 18), "Barbabietola rossa");
}

// The status is 0 for success, 1 when a build has faults or a dump cannot read its file, and 2 for
// wrong usage.
struct CommandLine {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool within the test process, with string streams for its output. The arguments leave
// out the program's name and are views, so what they point to must live until the call returns.
CommandLine RunTool(std::vector<std::string_view> arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunDataTool(arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(DataToolCommandLine, UsageErrorsExitTwoAndHelpZero) {
  const CommandLine help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, ::testing::HasSubstr("verdure-data build [--lenient] SOURCE_DIR OUT_DIR"));
  const CommandLine version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  // VERDURE_VERSION has to be a string literal, as the compiler joins it to its neighbours.
  EXPECT_EQ(version.out, "verdure-data " VERDURE_VERSION "\n");
  // Each request stands alone: with anything after it the tool refuses the line and prints neither
  // the help nor the version.
  for (const std::string_view request : {"--help", "--version"}) {
    const CommandLine extra = RunTool({request, "extra"});
    EXPECT_EQ(extra.status, 2) << request;
    EXPECT_THAT(extra.err, ::testing::StartsWith("verdure-data: unexpected argument extra\n"));
    EXPECT_EQ(extra.out, "");
  }
  // In order: no command, an unknown one, a directory too few, an unknown option, a directory too
  // many, a dump of nothing, and a dump of a name that is no data file's.
  for (const auto& arguments :
       std::vector<std::vector<std::string_view>>{{},
                                                  {"make"},
                                                  {"build", "source"},
                                                  {"build", "--strict", "a", "b"},
                                                  {"build", "a", "b", "c"},
                                                  {"dump"},
                                                  {"dump", "NOTES.TXT"}}) {
    const CommandLine wrong = RunTool(arguments);
    EXPECT_EQ(wrong.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_THAT(wrong.err, ::testing::HasSubstr("usage: verdure-data"));
  }
  // What the arguments hold reaches no terminal raw.
  const CommandLine hostile = RunTool({"\x1b]0;x\x07\u202E"});
  // The argument holds the sequence that sets a terminal's title, from ESC to BEL, and a direction
  // override. All three special characters must come out as escapes, and the printable ones
  // between them unchanged.
  EXPECT_EQ(hostile.status, 2);
  EXPECT_THAT(hostile.err,
              ::testing::StartsWith("verdure-data: unknown command \\u001B]0;x\\u0007\\u202E\n"));
}

TEST_F(DataToolChecks, CommandLineBuildsReportsAndDumps) {
  WriteValidSources(source_);
  // A fault of content, so that the strict build below fails and the lenient one succeeds on the
  // same sources.
  WriteFile(source_ / "precor.toml",
            Replace(ValidSource(datafiles::kPreparationsFile, 16), "\"Aglio\"", "\"Agl\""));
  const CommandLine failed = RunTool({"build", source_.c_str(), out_.c_str()});
  EXPECT_EQ(failed.status, 1);
  // The column is that of the value's opening quote: "vegetable = " takes 12 characters, so the
  // quote is the thirteenth.
  EXPECT_THAT(failed.err, ::testing::HasSubstr("precor.toml:4:13: record 1 (Agl), vegetable:"));
  EXPECT_THAT(failed.err, ::testing::HasSubstr("1 fault, nothing written"));

  const CommandLine lenient = RunTool({"build", "--lenient", source_.c_str(), out_.c_str()});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  // 16 records of 280 bytes make 4480.
  EXPECT_THAT(lenient.out, ::testing::HasSubstr("PRECOR.DAT: 4480 bytes written"));

  // The temporary path lives to the end of the whole statement, so its c_str() is still valid
  // while RunTool runs. Status 1 and not 2 shows that the name was accepted and the reading
  // failed, which relies on a file system that tells PRECOR.DAT from precor.dat.
  const CommandLine dump = RunTool({"dump", (out_ / "precor.dat").c_str()});
  EXPECT_EQ(dump.status, 1) << "no such file, though the name is known in any case";
  fs::rename(out_ / "PRECOR.DAT", out_ / "precor.dat");
  const CommandLine dumped = RunTool({"dump", (out_ / "precor.dat").c_str()});
  EXPECT_EQ(dumped.status, 0);
  // The dump gives back the misspelt name just as the lenient build stored it; it does not check
  // names against the list.
  EXPECT_THAT(dumped.out, ::testing::HasSubstr("[[record]]\nvegetable = \"Agl\"\n"
                                               "preparation_1 = \"preparation_1 1\"\n"));
}

}  // namespace
}  // namespace verdure::datatool
