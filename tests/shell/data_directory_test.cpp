// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program reads its files from: the order of the choice, the installed directory
// known as such, and using the directory or saying why it cannot be used.
#include "shell/data_directory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/data_folder.hpp"
#include "datafiles/file_layouts.hpp"
#include "datafiles/title_picture.hpp"
#include "harness/temp_dir.hpp"

namespace verdure::shell {
namespace {

namespace fs = std::filesystem;
using test::TempWorkingDirectory;
using test::WriteFile;

// The executable of an installation under /opt/verdure, which need not exist.
const fs::path kExecutable = "/opt/verdure/bin/verdure";
// What "../share/verdure" gives when taken from the folder of kExecutable, /opt/verdure/bin, once
// the ".." is folded away.
const fs::path kInstalled = "/opt/verdure/share/verdure";

// One row of the choice: what the user and the environment say, what lies in the working
// directory, and the path and source that must come out.
struct ChoiceCase {
  const char* name;
  std::optional<std::string> option;
  std::optional<std::string> environment;
  std::vector<std::string> files_in_working_directory;
  fs::path expected;  // relative to the working directory unless absolute; empty: itself
  DataDirectorySource source;
  // An empty path stands for an executable whose place is unknown; the choice then falls back on
  // the absolute installed directory.
  fs::path executable = kExecutable;
};

// GoogleTest finds this function by argument-dependent lookup and prints the row's name in its
// reports, where it would otherwise dump the bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

// GoogleTest builds a new fixture for each row, so files written for one row cannot make the next
// row's working directory look like a data directory.
class ChooseDataDirectoryTest : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  TempWorkingDirectory directory_;
};

TEST_P(ChooseDataDirectoryTest, FollowsTheOrder) {
  const ChoiceCase& c = GetParam();
  // Empty files are enough, as the choice goes by names. The relative names land in the temporary
  // directory, which is the current one during the test.
  for (const std::string& name : c.files_in_working_directory) WriteFile(name, "");
  const DataDirectory chosen =
      ChooseDataDirectory({.option = c.option,
                           .environment = c.environment,
                           .working_directory = directory_.path(),
                           .executable = c.executable,
                           .installed_relative_to_executable = "../share/verdure",
                           .installed_absolute = "/usr/share/verdure"});
  // The empty case stands apart because joining a path with an empty one adds a trailing
  // separator, and the result would not compare equal to directory_.path().
  const fs::path expected = c.expected.empty()         ? directory_.path()
                            : c.expected.is_absolute() ? c.expected
                                                       : directory_.path() / c.expected;
  EXPECT_EQ(chosen.path, expected);
  EXPECT_TRUE(chosen.path.is_absolute());
  EXPECT_EQ(chosen.source, c.source);
}

// The rows go down the order: option, environment, working directory, installation. An empty
// option or variable is passed over as if absent. "dati/./nuovi/" loses its dot and trailing
// slash, and the lower-case "verdur.dat" does not count as a data file because names are compared
// with their case.
const ChoiceCase kChoices[] = {
    {"OptionFirst", "/srv/a", "/srv/b", {"VERDUR.DAT"}, "/srv/a", DataDirectorySource::kOption},
    {"OptionRelativeToTheWorkingDirectory",
     "dati/./nuovi/",
     std::nullopt,
     {},
     "dati/nuovi",
     DataDirectorySource::kOption},
    {"OptionDotIsTheWorkingDirectory", ".", std::nullopt, {}, "", DataDirectorySource::kOption},
    // ".." stays: a symbolic link before it decides where it leads.
    {"OptionKeepsItsParentParts",
     "a/../b",
     std::nullopt,
     {},
     "a/../b",
     DataDirectorySource::kOption},
    {"EnvironmentSecond",
     std::nullopt,
     "/srv/b",
     {"VERDUR.DAT"},
     "/srv/b",
     DataDirectorySource::kEnvironment},
    {"AnEmptyOptionIsNotGiven", "", "/srv/b", {}, "/srv/b", DataDirectorySource::kEnvironment},
    {"AnEmptyVariableIsNotSet",
     std::nullopt,
     "",
     {"zolbena.scr"},
     "",
     DataDirectorySource::kWorkingDirectory},
    {"TheTitlePictureMakesADataDirectory",
     std::nullopt,
     std::nullopt,
     {"zolbena.scr"},
     "",
     DataDirectorySource::kWorkingDirectory},
    {"ADataFileMakesADataDirectory",
     std::nullopt,
     std::nullopt,
     {"PRECOR2.DAT"},
     "",
     DataDirectorySource::kWorkingDirectory},
    {"OtherFilesDoNot",
     std::nullopt,
     std::nullopt,
     {"verdur.dat", "README", "zolbena.png"},
     kInstalled,
     DataDirectorySource::kInstalled},
    {"InstalledBesideTheExecutable",
     std::nullopt,
     std::nullopt,
     {},
     kInstalled,
     DataDirectorySource::kInstalled},
    {"InstalledWhereBuiltWhenTheExecutableIsUnknown",
     std::nullopt,
     std::nullopt,
     {},
     "/usr/share/verdure",
     DataDirectorySource::kInstalled,
     ""},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// hence the run-together names in the table.
INSTANTIATE_TEST_SUITE_P(Choices, ChooseDataDirectoryTest, ::testing::ValuesIn(kChoices),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DataDirectory, EveryOneOfTheEightFilesMakesADataDirectory) {
  TempWorkingDirectory directory;
  std::vector<std::string_view> names = {datafiles::kTitlePictureFile};
  for (const datafiles::FileLayout* layout : datafiles::AllFileLayouts()) {
    names.push_back(layout->file_name);
  }
  // The title picture plus seven layouts. A layout added to or dropped from AllFileLayouts fails
  // here first.
  ASSERT_EQ(names.size(), 8u);
  // The directory must count as empty of data at the start, or the checks in the loop would prove
  // nothing.
  EXPECT_FALSE(HoldsDataFiles(directory.path()));
  for (const std::string_view name : names) {
    WriteFile(name, "");
    EXPECT_TRUE(HoldsDataFiles(directory.path())) << name;
    // Each file goes before the next is written, so every name has to be recognised alone.
    fs::remove(name);
  }
  // Any entry of the name counts, as opening it is the program's business.
  fs::create_symlink("nowhere", "CAREVER.DAT");
  // The link leads nowhere, so a check that followed it would answer false.
  EXPECT_TRUE(HoldsDataFiles(directory.path()));
}

// The installation's directory is known as such however it is named, so that it is never
// written; any other stays the user's own.
TEST(DataDirectory, TheInstalledDirectoryIsKnownHoweverItIsChosen) {
  // The tree copies an installation, but opt/bin is never created: finding "../share/verdure" from
  // the executable's path cannot depend on that folder being there.
  TempWorkingDirectory directory;
  fs::create_directories("opt/share/verdure");
  fs::create_directories("mine");
  fs::create_directory_symlink("opt/share/verdure", "link");
  // This file makes the installed directory pass as a working directory with data, which the
  // fourth case needs to get kWorkingDirectory. The top directory holds no data file, so the first
  // case falls through to the installation.
  WriteFile("opt/share/verdure/VERDUR.DAT", "");
  const fs::path installed = directory.path() / "opt/share/verdure";
  const struct {
    const char* name;
    std::optional<std::string> option;
    fs::path working_directory;
    DataDirectorySource source;
    // Kept apart from the source: a directory named by --data has the source kOption and is still
    // the installed one.
    bool installed;
  } kCases[] = {
      {"found beside the program", std::nullopt, directory.path(), DataDirectorySource::kInstalled,
       true},
      {"named by --data", installed.string(), directory.path(), DataDirectorySource::kOption, true},
      {"through a link", "link", directory.path(), DataDirectorySource::kOption, true},
      {"as the working directory", std::nullopt, installed, DataDirectorySource::kWorkingDirectory,
       true},
      {"another directory", "mine", directory.path(), DataDirectorySource::kOption, false},
      {"a missing one", "missing", directory.path(), DataDirectorySource::kOption, false},
  };
  for (const auto& c : kCases) {
    const DataDirectory chosen =
        ChooseDataDirectory({.option = c.option,
                             .environment = std::nullopt,
                             .working_directory = c.working_directory,
                             .executable = directory.path() / "opt/bin/verdure",
                             .installed_relative_to_executable = "../share/verdure",
                             .installed_absolute = "/usr/share/verdure"});
    EXPECT_EQ(chosen.source, c.source) << c.name;
    EXPECT_EQ(chosen.installed, c.installed) << c.name;
  }
}

// The destructor's body runs before the members are destroyed, so the process stops pointing at
// the temporary directory before directory_ goes.
class UseDataDirectoryTest : public ::testing::Test {
 protected:
  // The data folder is the process's one setting: each test leaves the working directory's.
  ~UseDataDirectoryTest() override { datafiles::UseDataFolder({}); }

  // Returns nothing when the directory was taken into use, and otherwise the message for the user.
  // The source is fixed to kOption, which is why the messages below say "scelta con --data".
  std::optional<std::string> Use(const fs::path& path, bool installed = false) {
    return UseDataDirectory({directory_.path() / path, DataDirectorySource::kOption, installed});
  }
  TempWorkingDirectory directory_;
};

TEST_F(UseDataDirectoryTest, ADirectoryBecomesTheDataFolderByItsPath) {
  fs::create_directories("dati");
  fs::create_directories("installata");
  EXPECT_EQ(Use("dati"), std::nullopt);
  EXPECT_EQ(datafiles::CurrentDataFolder().path, directory_.path() / "dati");
  // The opposite of `installed`: missing files may be created in the user's own directory, but not
  // in the installation's, as the second half of the test shows.
  EXPECT_TRUE(datafiles::CurrentDataFolder().create_missing);
  EXPECT_EQ(datafiles::DataFilePath("VERDUR.DAT"), directory_.path() / "dati/VERDUR.DAT");
  // The working directory stays: a folder swapped in under the name is found by the path.
  EXPECT_EQ(fs::current_path(), directory_.path());

  EXPECT_EQ(Use("installata", /*installed=*/true), std::nullopt);
  EXPECT_EQ(datafiles::CurrentDataFolder().path, directory_.path() / "installata");
  EXPECT_FALSE(datafiles::CurrentDataFolder().create_missing);
}

TEST_F(UseDataDirectoryTest, WhatCannotBeEnteredIsNamedWithWhereItCameFrom) {
  WriteFile("VERDUR.DAT", "");
  const std::string where = directory_.path().string();
  const struct {
    const char* path;
    std::string message;
  } kCases[] = {
      {"mancante", "la cartella dei dati " + where + "/mancante (scelta con --data) non esiste"},
      {"VERDUR.DAT",
       "la cartella dei dati " + where + "/VERDUR.DAT (scelta con --data) non è una cartella"},
      {"VERDUR.DAT/dati",
       "la cartella dei dati " + where + "/VERDUR.DAT/dati (scelta con --data) non esiste"},
      {"\x1b]0;x\x07\u202E", "la cartella dei dati " + where +
                                 "/\\u001B]0;x\\u0007\\u202E (scelta con --data) non esiste"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Use(c.path), c.message);
    // A refused directory must leave the setting alone. The empty path is the state that the
    // fixture's destructor restores after each test.
    EXPECT_EQ(datafiles::CurrentDataFolder().path, fs::path()) << c.path;
  }
}

TEST_F(UseDataDirectoryTest, ADirectoryThatMayNotBeEnteredSaysSo) {
  // Readable but not searchable; the test's own directory is searchable by everyone.
  fs::create_directories("chiusa");
  // Without the execute bit a directory can be listed but not entered.
  fs::permissions("chiusa", fs::perms::owner_read);
  // The child below may run as another user, who has to get through this directory to reach the
  // closed one.
  fs::permissions(directory_.path(), fs::perms(0755));
  const std::string expected = "non si può entrare nella cartella dei dati " +
                               (directory_.path() / "chiusa").string() +
                               " (scelta con --data): permesso negato";
  // The check runs in a child process because giving up root cannot be undone in the test's own
  // process. Exit code 0 means the message matched, 10 that the change of user failed and 11 that
  // the message was different.
  EXPECT_EXIT(
      {
        if (geteuid() == 0) {
          // Root passes permission checks on directories, so the child becomes an ordinary user
          // first. The group has to change before the user, because after setuid the process no
          // longer has the right to change it.
          const passwd* nobody = getpwnam("nobody");
          if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
            std::_Exit(10);
          }
        }
        const auto problem = Use("chiusa");
        std::_Exit(problem == expected ? 0 : 11);
      },
      ::testing::ExitedWithCode(0), "");
  // The mode is kept on disk and outlives the child, so the parent restores it before the fixture
  // is torn down.
  fs::permissions("chiusa", fs::perms::owner_all);
}

}  // namespace
}  // namespace verdure::shell
