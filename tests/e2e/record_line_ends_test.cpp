// SPDX-License-Identifier: GPL-3.0-or-later
// A record screen prints its rows one after another from row 1, each with a line end: a line
// end held in a data field ends its row there and moves the rest of the screen down, so that
// no text of the record overwrites another and none is lost.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"
#include "datafiles/file_layouts.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

struct LineEndCase {
  const char* name;
  const datafiles::FileLayout* file;
  int record;          // 1-based
  std::size_t field;   // the field given a line end
  std::string before;  // the field's text: `before`, the line end, `after`
  std::string line_end;
  std::string after;
  Script keys;    // from the main menu to the record screen
  int after_row;  // where `after` stands, from column 1
  // A fixed text of the screen, and its row: one further down than without the line end, or
  // one up where the screen scrolled.
  const char* later_text;
  int later_row;
};

void PrintTo(const LineEndCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The fields of record `record` of `file`, as the working directory holds it.
std::vector<std::string> FieldsOf(const datafiles::FileLayout& file, int record) {
  const std::string bytes = test::ReadFile(file.file_name);
  std::size_t offset = static_cast<std::size_t>((record - 1) * file.record_length);
  std::vector<std::string> fields;
  for (const datafiles::FieldSpec& field : file.fields) {
    fields.push_back(bytes.substr(offset, static_cast<std::size_t>(field.width)));
    offset += static_cast<std::size_t>(field.width);
  }
  return fields;
}

void WriteField(const datafiles::FileLayout& file, int record, std::size_t field,
                const std::string& text) {
  std::string bytes = test::ReadFile(file.file_name);
  std::size_t offset = static_cast<std::size_t>((record - 1) * file.record_length);
  for (std::size_t before = 0; before < field; ++before) {
    offset += static_cast<std::size_t>(file.fields[before].width);
  }
  const auto width = static_cast<std::size_t>(file.fields[field].width);
  ASSERT_LE(text.size(), width);
  bytes.replace(offset, width, text + std::string(width - text.size(), ' '));
  test::WriteFile(file.file_name, bytes);
}

class RecordLineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(RecordLineEndTest, MovesTheRestOfTheScreenDownAndLosesNoText) {
  const LineEndCase& c = GetParam();
  test::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  ASSERT_NO_FATAL_FAILURE(WriteField(*c.file, c.record, c.field, c.before + c.line_end + c.after));
  const Script script = kToMainMenu + c.keys;
  const HeadlessRun expected = RunHeadless(script);
  ProgramOptions options;
  options.working_directory = directory.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(script, expected));

  EXPECT_EQ(program.Text(c.after_row, 1, static_cast<int>(c.after.size())), c.after)
      << program.Dump();
  const std::string later = cp437::ToUtf8(c.later_text);
  EXPECT_NE(program.RowText(c.later_row).find(later), std::string::npos)
      << "\"" << later << "\" not on row " << c.later_row << "\n"
      << program.Dump();
  // Every text of the record is on the screen, whole.
  const std::string words = ScreenWords(program.terminal());
  for (const std::string& field : FieldsOf(*c.file, c.record)) {
    for (const std::string& part :
         {field.substr(0, field.find_first_of("\r\n")),
          field.substr(std::min(field.find_first_of("\r\n") + 1, field.size()))}) {
      const std::string text = cp437::ToUtf8(Trimmed(part));
      EXPECT_NE(words.find(text), std::string::npos) << "lost: \"" << text << "\"";
    }
  }
}

const LineEndCase kLineEnds[] = {
    // Aglio: its properties' first line, on row 8 from column 23. This screen's last row ends
    // on row 24, so that its line end, a row further down, scrolls the screen up by one: only
    // the empty row 1 goes.
    {"VegetablesReturn", &datafiles::kVegetablesFile, 1, 4, "Antisettica", "\r", "vermifuga",
     Script{"2", " ", kReturn}, 8, "    N.  :   1", 1},
    // The first vegetable with a characteristic, on row 10 from column 13.
    {"CharacteristicsLineFeed", &datafiles::kCharacteristicsFile, 1, 1, "Aglio", "\n", "Cipolla",
     Script{"3", kReturn}, 11, "Premi un tasto per proseguire", 23},
    // Cavolo's screen, printed from row 1 without any positioning: its first text line, row 6.
    {"PreparationsReturn", &datafiles::kPreparations2File, 1, 2, "Far bollire", "\r", "il cavolo",
     Script{"5", " "} + Repeat(kDown, 7) + Script{kReturn}, 7, "Premi un tasto per proseguire", 23},
    // Vitamina C's vegetables, after their label on row 16 from column 40.
    {"ElementsReturn", &datafiles::kElementsFile, 33, 8, "Agrumi", "\r", "kiwi",
     Script{"6", " "} + Repeat(kRight, 3) + Script{kDown, kDown, kReturn}, 17,
     "Premi un tasto per proseguire.", 22},
};

INSTANTIATE_TEST_SUITE_P(Screens, RecordLineEndTest, ::testing::ValuesIn(kLineEnds),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
