// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory on the real program: named by --data, -d or VERDURE_DATA it serves a
// program started anywhere, which creates nothing where it was started; one that cannot be
// used stops the program before the screen is touched; a fatal error names the file and
// the directory it was looked for in once the terminal is back; a data set rebuilt under the
// running program is the one its next view shows; the installed directory is never written;
// and the paths in every message are made printable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/file_layouts.hpp"
#include "harness/command_run.hpp"
#include "harness/first_vegetable.hpp"
#include "harness/key_script.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::e2e {
namespace {

namespace fs = std::filesystem;

// An empty directory to start the program in, and a copy of the bundled data elsewhere.
class ProgramDataDirectoryTest : public ::testing::Test {
 protected:
  ProgramDataDirectoryTest()
      : root_(fs::canonical(directory_.path())), empty_(root_ / "vuota"), data_(root_ / "dati") {
    fs::create_directory(empty_);
    fs::create_directory(data_);
    CopyBundledData(data_);
  }

  // On a terminal wide enough for a message to stand on one row.
  ProgramOptions StartedInTheEmptyDirectory() const {
    ProgramOptions options;
    options.working_directory = empty_;
    options.columns = 200;
    return options;
  }

  // Makes the vegetables file of `data` a directory, which cannot be opened, and runs the
  // program on `data` through the fatal error it reports on the vegetables view: the line it
  // leaves once the terminal is back. The program must end with status 1.
  std::string LineAfterAFatalError(const fs::path& data) const {
    fs::remove(data / datafiles::kVegetablesFile.file_name);
    fs::create_directory(data / datafiles::kVegetablesFile.file_name);
    ProgramOptions options = StartedInTheEmptyDirectory();
    options.arguments = {"--data", data.string()};
    ProgramInPty program(options);
    EXPECT_TRUE(program.GoToMainMenu()) << program.Dump();
    program.Type("2");
    EXPECT_TRUE(program.WaitUntil([&] {
      return ScreenWords(program.terminal()).find("Hit any key") != std::string::npos;
    })) << program.Dump();
    // Keys typed during the report's pause are dropped: the key comes once it is over.
    program.Settle(std::chrono::milliseconds(1000));
    program.Type(" ");
    EXPECT_EQ(program.WaitForExit(), ExitedWith(1)) << program.Dump();
    return ScreenWords(program.terminal());
  }

  test::TempWorkingDirectory directory_;
  fs::path root_;
  fs::path empty_;
  fs::path data_;
};

struct NamingCase {
  const char* name;
  // "DATA" as an argument or a variable's value stands for the data directory.
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
};

void PrintTo(const NamingCase& c, std::ostream* out) {
  *out << c.name;
}

class DataDirectoryNamedTest : public ProgramDataDirectoryTest,
                               public ::testing::WithParamInterface<NamingCase> {};

TEST_P(DataDirectoryNamedTest, ServesAProgramStartedElsewhere) {
  const auto filled = [this](std::string text) {
    if (text == "DATA" || text.ends_with("=DATA")) text.replace(text.size() - 4, 4, data_);
    return text;
  };
  ProgramOptions options = StartedInTheEmptyDirectory();
  for (const std::string& argument : GetParam().arguments) {
    options.arguments.push_back(filled(argument));
  }
  for (const std::string& variable : GetParam().environment) {
    options.environment.push_back(filled(variable));
  }
  ProgramInPty program(options);
  EXPECT_TRUE(VisitTheFirstVegetableAndLeave(program));
  EXPECT_TRUE(fs::is_empty(empty_)) << "the program created a file where it was started";
}

const NamingCase kNamings[] = {
    {"Option", {"--data", "DATA"}, {}},
    {"ShortOption", {"-d", "DATA"}, {}},
    {"Variable", {}, {"VERDURE_DATA=DATA"}},
    // The option comes before the variable, which names a directory without data here.
    {"OptionOverVariable", {"--data", "DATA"}, {"VERDURE_DATA=/nonexistent"}},
};

INSTANTIATE_TEST_SUITE_P(Namings, DataDirectoryNamedTest, ::testing::ValuesIn(kNamings),
                         [](const auto& test) { return std::string(test.param.name); });

// The build stages the bundled data beside the program as an installation would: the program
// of the build tree, started anywhere with no directory named, shows the title picture and
// the records.
TEST_F(ProgramDataDirectoryTest, TheBuiltProgramRunsAnywhereOnTheDataStagedBesideIt) {
  ProgramInPty program(StartedInTheEmptyDirectory());
  ASSERT_TRUE(program.WaitUntil([&] {
    const pty::VirtualTerminal& terminal = program.terminal();
    return !terminal.Cell(terminal.rows() / 2, terminal.columns() / 2).default_background;
  })) << "no title picture\n"
      << program.Dump();
  EXPECT_TRUE(VisitTheFirstVegetableAndLeave(program));
  EXPECT_TRUE(fs::is_empty(empty_));
}

TEST_F(ProgramDataDirectoryTest, ADirectoryThatCannotBeUsedStopsTheProgramBeforeTheScreen) {
  const std::string file = (data_ / "VERDUR.DAT").string();
  const std::string missing = (root_ / "mancante").string();
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string message;
  } kCases[] = {
      {{"--data", missing},
       {},
       "verdure: la cartella dei dati " + missing + " (scelta con --data) non esiste"},
      {{"-d", file},
       {},
       "verdure: la cartella dei dati " + file + " (scelta con --data) non è una cartella"},
      {{},
       {"VERDURE_DATA=" + missing},
       "verdure: la cartella dei dati " + missing +
           " (scelta con la variabile VERDURE_DATA) non esiste"},
  };
  for (const auto& c : kCases) {
    ProgramOptions options = StartedInTheEmptyDirectory();
    options.arguments = c.arguments;
    options.environment = c.environment;
    ProgramInPty program(options);
    EXPECT_EQ(program.WaitForExit(), ExitedWith(1)) << c.message;
    EXPECT_FALSE(program.terminal().ever_alternate_screen()) << c.message;
    EXPECT_EQ(ScreenWords(program.terminal()), c.message);
  }
  EXPECT_TRUE(fs::is_empty(empty_));
}

TEST_F(ProgramDataDirectoryTest, AFatalErrorNamesTheFileAndTheDataDirectory) {
  EXPECT_EQ(LineAfterAFatalError(data_),
            "verdure: Path/File access error: VERDUR.DAT (in " + data_.string() + ")");
  EXPECT_TRUE(fs::is_empty(empty_));
}

// Types `keys` once `text` stands at `row`, `column`; false, with the screen, when it never
// comes.
::testing::AssertionResult Shows(ProgramInPty& program, std::string_view keys, int row, int column,
                                 std::string_view text) {
  program.Type(keys);
  if (program.WaitForText(row, column, text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after \"" << keys << "\" no \"" << text << "\"\n"
                                       << program.Dump();
}

// The data tool swaps a new set in under the folder's name and empties the old folder, which
// the program was using: its next view reads the new set.
TEST_F(ProgramDataDirectoryTest, ARebuildUnderTheRunningProgramIsWhatItsNextViewShows) {
  constexpr std::string_view kOld = "Antisettico generale e del sangue, disinfettante";
  constexpr std::string_view kNew = "ANTISETTICO GENERALE E DEL SANGUE, DISINFETTANTE";
  const fs::path sources = root_ / "sorgenti";
  fs::copy(VERDURE_DATA_SOURCE_DIR, sources);
  std::stringstream text;
  text << std::ifstream(sources / "verdur.toml").rdbuf();
  std::string edited = text.str();
  ASSERT_NE(edited.find(kOld), std::string::npos);
  edited.replace(edited.find(kOld), kOld.size(), kNew);
  std::ofstream(sources / "verdur.toml") << edited;

  ProgramOptions options = StartedInTheEmptyDirectory();
  options.arguments = {"--data", data_.string()};
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  ASSERT_TRUE(Shows(program, "2", 4, 24, "Un attimo, prima di cominciare..."));
  ASSERT_TRUE(Shows(program, " ", 3, 35, "Elenco verdure"));
  ASSERT_TRUE(Shows(program, "\r", 4, 23, kOld));
  ASSERT_TRUE(Shows(program, " ", 3, 35, "Elenco verdure"));
  ASSERT_TRUE(Shows(program, "m", 5, 33, "MENU PRINCIPALE"));

  const test::CommandRun build = test::RunCommand(std::string(VERDURE_DATA_TOOL) + " build '" +
                                                  sources.string() + "' '" + data_.string() + "'");
  ASSERT_EQ(build.status, 0) << build.output;

  ASSERT_TRUE(Shows(program, "2", 4, 24, "Un attimo, prima di cominciare..."));
  ASSERT_TRUE(Shows(program, " ", 3, 35, "Elenco verdure"));
  ASSERT_TRUE(Shows(program, "\r", 4, 23, kNew));
  ASSERT_TRUE(Shows(program, " ", 3, 35, "Elenco verdure"));
  ASSERT_TRUE(Shows(program, "m", 5, 33, "MENU PRINCIPALE"));
  ASSERT_TRUE(Shows(program, "8", 12, 19, "Sei sicuro di voler abbandonare ? (s/n)"));
  program.Type("s");
  EXPECT_EQ(program.WaitForExit(), ExitedWith(0)) << program.Dump();
}

// An installation (the program in bin/, its data in share/verdure) that lacks a data file,
// run by its owner from a folder without data: the file is reported, not created.
TEST_F(ProgramDataDirectoryTest, AFileMissingFromTheInstalledDataIsReportedNotCreated) {
  const fs::path installed = root_ / "prefisso/share/verdure";
  fs::create_directories(root_ / "prefisso/bin");
  fs::create_directories(installed);
  CopyBundledData(installed);
  fs::remove(installed / datafiles::kVegetablesFile.file_name);
  fs::copy_file(VERDURE_BINARY, root_ / "prefisso/bin/verdure");

  ProgramOptions options = StartedInTheEmptyDirectory();
  options.program = root_ / "prefisso/bin/verdure";
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  program.Type("2");
  ASSERT_TRUE(program.WaitUntil([&] {
    return ScreenWords(program.terminal()).find("Hit any key") != std::string::npos;
  })) << program.Dump();
  EXPECT_NE(ScreenWords(program.terminal()).find("File not found"), std::string::npos)
      << program.Dump();
  program.Settle(std::chrono::milliseconds(1000));
  program.Type(" ");
  EXPECT_EQ(program.WaitForExit(), ExitedWith(1));
  EXPECT_EQ(ScreenWords(program.terminal()),
            "verdure: File not found: VERDUR.DAT (in " + installed.string() + ")")
      << program.Dump();
  EXPECT_FALSE(fs::exists(installed / datafiles::kVegetablesFile.file_name));
  EXPECT_TRUE(fs::is_empty(empty_));
}

// Controls in a path reach no terminal: every message shows them as escapes.
TEST_F(ProgramDataDirectoryTest, PathsInMessagesAreMadePrintable) {
  const std::string hostile = "\x1b]0;titolo\x07\u202E\u009B2J";
  const std::string shown = "\\u001B]0;titolo\\u0007\\u202E\\u009B2J";
  const std::string folder = (root_ / hostile).string();
  const std::string folder_shown = root_.string() + "/" + shown;
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected;  // in the output, whole
  } kCases[] = {
      {"help", {"--data", folder, "--help"}, "Cartella dei dati: " + folder_shown},
      {"version", {"--data", folder, "--version"}, "Cartella dei dati: " + folder_shown},
      {"missing data directory",
       {"--data", folder},
       "verdure: la cartella dei dati " + folder_shown + " (scelta con --data) non esiste"},
      {"usage error", {hostile}, "verdure: argomento non previsto: " + shown},
      {"font", {"--window", "--font", folder}, "verdure: il carattere " + folder_shown},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const PlainRun run = RunWithoutTerminal(c.arguments);
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    for (const std::string_view raw : {"\x1b", "\x07", "\u202E", "\u009B"}) {
      EXPECT_EQ(run.output.find(raw), std::string::npos) << run.output;
    }
  }
}

// The line left after a fatal error names a folder whose name holds controls.
TEST_F(ProgramDataDirectoryTest, TheLineAfterAFatalErrorIsMadePrintable) {
  const fs::path hostile = root_ / "dati\x1b]0;x\x07";
  fs::create_directory(hostile);
  CopyBundledData(hostile);
  EXPECT_EQ(LineAfterAFatalError(hostile), "verdure: Path/File access error: VERDUR.DAT (in " +
                                               root_.string() + "/dati\\u001B]0;x\\u0007)");
}

}  // namespace
}  // namespace verdure::e2e
