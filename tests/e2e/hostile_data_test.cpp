// SPDX-License-Identifier: GPL-3.0-or-later
// A data file may hold any byte, escape sequences included: the terminal shows each byte as
// its glyph, exactly as the screen model has it, and nothing of the data ever acts on the
// terminal (no title, no charset, no clearing, no query whose answer would come back as keys).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "datafiles/file_layouts.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

using datafiles::kVegetablesFile;

// Where the vegetables' record screen shows its fields: the name on row 2, the thirteen text
// lines (fields 1-13) from column 23.
constexpr int kNameRow = 2;
constexpr int kTextColumn = 23;
constexpr int kTextRows[] = {4, 5, 6, 8, 9, 10, 12, 13, 15, 16, 18, 19, 21};

struct HostileRecord {
  const char* name;
  std::string vegetable;           // field 0
  const char* vegetable_shown;     // its glyphs
  std::vector<std::string> lines;  // fields 1, 2, ...; the others keep the bundled text
  // The first lines hold codes that the Console acts on (the moves of the print position);
  // the others are shown glyph for glyph.
  std::size_t acted_lines;
  int bells;  // that the record's codes 7 ring
};

void PrintTo(const HostileRecord& c, std::ostream* out) {
  *out << c.name;
}

// Record 1 of VERDUR.DAT with the fields of `record` in place.
void WriteHostileRecord(const HostileRecord& record) {
  std::string file = test::ReadFile(kVegetablesFile.file_name);
  std::size_t offset = 0;
  for (std::size_t field = 0; field < kVegetablesFile.fields.size(); ++field) {
    const auto width = static_cast<std::size_t>(kVegetablesFile.fields[field].width);
    const std::string* text = field == 0                        ? &record.vegetable
                              : field - 1 < record.lines.size() ? &record.lines[field - 1]
                                                                : nullptr;
    if (text != nullptr) {
      ASSERT_LE(text->size(), width) << "field " << field;
      file.replace(offset, width, *text + std::string(width - text->size(), ' '));
    }
    offset += width;
  }
  test::WriteFile(kVegetablesFile.file_name, file);
}

// Every byte that the Console writes as its glyph: all but the codes it acts on (7, 9-13,
// 28-31), 55 to a line.
std::vector<std::string> EveryGlyphByte() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) {
    const bool acted_on = byte == 7 || (byte >= 9 && byte <= 13) || (byte >= 28 && byte <= 31);
    if (!acted_on) bytes.push_back(static_cast<char>(byte));
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size(); start += 55) {
    lines.push_back(bytes.substr(start, 55));
  }
  return lines;
}

// The control bytes are written as octal escapes (\033 is ESC, \233 the 8-bit CSI), which
// end after three digits, whatever follows.
const HostileRecord kRecords[] = {
    {"EscapeSequences",
     "\033[2J\033[H",
     "←[2J←[H",
     {
         // The codes the Console acts on: the bell, a tab and the moves of the print position
         // (one row up and down again, over the empty row above).
         "A\007B\tC\034D\035E\036F\037G \033]0;titolo\007 \010",
         "\033]0;titolo\033\\ \033]2;titolo\033\\ \033]1;icona\033\\ fine",
         "\033)0\016lqqk\017 \033(0lqqk\033(B \033Nl \033Ol",
         "\2332J \23331m \2350;titolo\234 \220q\234 \2336n",
         "\033c \033#8 \033[?1049l \033[?25h \033[?5h \177\177",
         "\033[5n \033[c \033[6n \033[>c \033[18t \033Z",
         "\033[1;1H\033[K \033[99;99H\033[J \033M\033D\033E \033[3L",
         "\033[31;5;7m rosso \033[0m \033[?3h \033#6 \033[4h",
     },
     1,
     2},
    {"EveryGlyphByte", "\033\233\016\017\177\033[2J", "←¢♫☼⌂←[2J", EveryGlyphByte(), 0, 0},
};

class HostileDataTest : public ::testing::TestWithParam<HostileRecord> {};

TEST_P(HostileDataTest, ShowsEveryByteAsItsGlyphAndNothingActsOnTheTerminal) {
  const HostileRecord& record = GetParam();
  test::TempWorkingDirectory directory;
  CopyBundledData(directory.path());
  ASSERT_NO_FATAL_FAILURE(WriteHostileRecord(record));
  // The vegetables' first record, then back to the list.
  const Script to_record = kToMainMenu + Script{"2", " ", kReturn};
  const Script script = to_record + Script{" "};
  const HeadlessRun expected = RunHeadless(script);
  ProgramOptions options;
  options.working_directory = directory.path();
  ProgramInPty program(options);
  ASSERT_TRUE(program.PlayScript(to_record, expected));

  // The record's bytes stand where its fields do, each as its glyph.
  EXPECT_NE(program.RowText(kNameRow).find(record.vegetable_shown), std::string::npos)
      << program.Dump();
  for (std::size_t line = record.acted_lines; line < record.lines.size(); ++line) {
    const std::string& bytes = record.lines[line];
    EXPECT_EQ(program.Text(kTextRows[line], kTextColumn, static_cast<int>(bytes.size())),
              cp437::ToUtf8(bytes))
        << "line " << line + 1;
  }
  // Nothing of them is left on the next screen.
  program.TypeStep(script.back());
  ASSERT_TRUE(program.WaitForScreen(expected.screens.back()));

  const pty::VirtualTerminal& terminal = program.terminal();
  EXPECT_EQ(terminal.title(), "");
  EXPECT_EQ(terminal.icon_name(), "");
  EXPECT_TRUE(terminal.alternate_screen());
  EXPECT_FALSE(terminal.cursor_visible());
  EXPECT_EQ(expected.bells, record.bells);
  EXPECT_EQ(terminal.bells(), record.bells);
  EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(0)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Records, HostileDataTest, ::testing::ValuesIn(kRecords),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::e2e
