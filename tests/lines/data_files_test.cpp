// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode on data that is missing, cut short or not a file, and on hostile queries:
// it names the file at fault, never creates or writes one, never hangs and never echoes a
// control character.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bundled_data.hpp"
#include "datafiles/file_layouts.hpp"

namespace verdure::test {
namespace {

namespace fs = std::filesystem;
using Command = lines::LineRequest::Command;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(DataFiles, AMissingFileIsNamedAndNeverCreated) {
  const BundledDataDirectory data;
  fs::remove(data.path() / "CAREVER.DAT");
  const std::string before = data.Snapshot();
  for (const Command command : {Command::kSearch, Command::kShow}) {
    const lines::LineResult result = RunLines(command, {"aglio"});
    EXPECT_EQ(result.status, lines::kTrouble);
    EXPECT_THAT(result.diagnostics, HasSubstr("CAREVER.DAT: il file di dati manca"));
    EXPECT_THAT(result.diagnostics, HasSubstr(data.path().string()));
  }
  EXPECT_EQ(data.Snapshot(), before);
  EXPECT_FALSE(fs::exists(data.path() / "CAREVER.DAT"));
}

TEST(DataFiles, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
  const BundledDataDirectory data;
  fs::remove(data.path() / "AFFEVER.DAT");
  ASSERT_EQ(mkfifo((data.path() / "AFFEVER.DAT").c_str(), 0644), 0);
  // Nobody writes into the FIFO: an open or read that waited would hang the test.
  const lines::LineResult result = RunLines(Command::kSearch, {"ferro"});
  EXPECT_EQ(result.status, lines::kTrouble);
  EXPECT_THAT(result.diagnostics, HasSubstr("AFFEVER.DAT: il file di dati non si può leggere"));
}

TEST(DataFiles, AFileCutShortIsNamedAndWhatItHoldsIsStillSearched) {
  const BundledDataDirectory data;
  const fs::path vegetables = data.path() / "VERDUR.DAT";
  const int length = datafiles::kVegetablesFile.record_length;
  // Two whole records and the first 20 bytes of the third (its name, "Asparagi").
  fs::resize_file(vegetables, static_cast<std::uintmax_t>(2 * length + 20));
  const lines::LineResult result = RunLines(Command::kSearch, {"aglio"});
  EXPECT_EQ(result.status, lines::kTrouble);
  EXPECT_THAT(result.diagnostics,
              HasSubstr("VERDUR.DAT: il file finisce prima del record 3 di 45"));
  EXPECT_THAT(result.output, HasSubstr("Verdure 1) Aglio\n"));
  // The part of record 3 is read as the screens read it; records 4-45 are not there.
  EXPECT_THAT(RunLines(Command::kSearch, {"asparagi"}).output, HasSubstr("Verdure 3) Asparagi\n"));
  EXPECT_THAT(RunLines(Command::kSearch, {"avena"}).output, Not(HasSubstr("Verdure 4)")));
}

TEST(DataFiles, ALineEndOrByteZeroInAFieldReadsAsABlank) {
  const BundledDataDirectory data;
  const fs::path vegetables = data.path() / "VERDUR.DAT";
  std::string bytes = ReadFile(vegetables);
  // The first line of the first vegetable's use ("Modo di impiego"): field 11, after the name
  // and ten lines of 55.
  const std::size_t use = 15 + 10 * 55;
  constexpr char kLine[] = "pane\r\ncrudo\0tostato ";
  const std::string line(kLine, sizeof kLine - 1);
  bytes.replace(use, line.size(), line);
  WriteFile(vegetables, bytes);
  const lines::LineResult result = RunLines(Command::kSearch, {"crudo", "tostato"});
  EXPECT_THAT(result.output, HasSubstr("  Modo di impiego: pane  crudo tostato "));
  EXPECT_EQ(result.output.find_first_of("\r\0", 0, 2), std::string::npos);
}

TEST(DataFiles, NothingIsEverWrittenIntoTheDataDirectory) {
  const BundledDataDirectory data;
  const std::string before = data.Snapshot();
  RunLines(Command::kSearch, {"gravidanza"});
  RunLines(Command::kShow, {"aglio"});
  RunLines(Command::kShow, {"nulla"}, "elementi");
  EXPECT_EQ(data.Snapshot(), before);
}

struct HostileQuery {
  const char* name;
  Command command;
  std::string word;
  int status;
  const char* diagnostic;  // a part of the message; nullptr for none
};

class Hostile : public ::testing::TestWithParam<HostileQuery> {};

TEST_P(Hostile, IsAnsweredWithItsControlsEscaped) {
  const BundledDataDirectory data;
  const HostileQuery& query = GetParam();
  const lines::LineResult result = RunLines(query.command, {query.word});
  EXPECT_EQ(result.status, query.status);
  if (query.diagnostic != nullptr) {
    EXPECT_THAT(result.diagnostics, HasSubstr(query.diagnostic));
  } else {
    EXPECT_EQ(result.diagnostics, "");
  }
  // Neither the output nor a message holds a control character but the line ends.
  for (const std::string* text : {&result.output, &result.diagnostics}) {
    for (const char byte : *text) {
      const auto value = static_cast<unsigned char>(byte);
      EXPECT_TRUE(value >= 0x20 ? value != 0x7F : value == '\n') << query.name << ": " << +value;
    }
  }
}

const HostileQuery kHostile[] = {
    {"long_word", Command::kSearch, std::string(1 << 20, 'a'), lines::kNothingFound, nullptr},
    {"many_words", Command::kSearch,
     [] {
       std::string words;
       for (int i = 0; i < 20000; ++i) words += "ferro ";
       return words;
     }(),
     lines::kFound, nullptr},
    {"long_name", Command::kShow, std::string(1 << 20, 'x'), lines::kNothingFound, "non c'è"},
    {"controls_only", Command::kSearch, "\x1b\x07\x7f", lines::kTrouble,
     "\"\\u001B\\u0007\\u007F\" non contiene parole"},
    {"terminal_sequence_in_a_name", Command::kShow, "x\x1b]0;titolo\x07", lines::kNothingFound,
     "\"x\\u001B]0;titolo\\u0007\" non c'è"},
    {"a_name_of_no_letters", Command::kShow, "\x1b-", lines::kTrouble,
     "il nome \"\\u001B-\" non contiene parole"},
    {"invalid_utf8", Command::kSearch, "ferr\xff\xc3", lines::kTrouble,
     "\"ferr\\xFF\\xC3\" non è testo"},
    {"control_inside_a_word_parts_it", Command::kSearch, "fer\x1bro", lines::kFound, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Lines, Hostile, ::testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::test
