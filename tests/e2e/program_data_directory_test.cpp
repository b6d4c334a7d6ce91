// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory on the real program: named by --data, -d or VERDURE_DATA it serves a
// program started anywhere, which creates nothing where it was started; one that cannot be
// used stops the program before the screen is touched; and a fatal error names the file and
// the directory it was looked for in once the terminal is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/file_layouts.hpp"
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
  // A data file that is a directory cannot be opened: the vegetables view stops the program.
  fs::remove(data_ / datafiles::kVegetablesFile.file_name);
  fs::create_directory(data_ / datafiles::kVegetablesFile.file_name);
  ProgramOptions options = StartedInTheEmptyDirectory();
  options.arguments = {"--data", data_.string()};
  ProgramInPty program(options);
  ASSERT_TRUE(program.GoToMainMenu()) << program.Dump();
  program.Type("2");
  ASSERT_TRUE(program.WaitUntil([&] {
    return ScreenWords(program.terminal()).find("Hit any key") != std::string::npos;
  })) << program.Dump();
  // Keys typed during the report's pause are dropped: the key comes once it is over.
  program.Settle(std::chrono::milliseconds(1000));
  program.Type(" ");
  EXPECT_EQ(program.WaitForExit(), ExitedWith(1));
  EXPECT_EQ(ScreenWords(program.terminal()),
            "verdure: Path/File access error: VERDUR.DAT (in " + data_.string() + ")")
      << program.Dump();
  EXPECT_TRUE(fs::is_empty(empty_));
}

}  // namespace
}  // namespace verdure::e2e
