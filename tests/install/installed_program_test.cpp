// SPDX-License-Identifier: GPL-3.0-or-later
// The program as installed. `cmake --install` of this build into a temporary prefix puts
// exactly its files in their places; the installed program, started by an unprivileged user
// from an empty directory, runs on the bundled data and leaves the directory empty; and a
// moved installation still finds its data. With VERDURE_INSTALLED_PREFIX set, the program
// tested is that of an installation made beforehand (the Debian package's, in /usr).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness/command_run.hpp"
#include "harness/first_vegetable.hpp"
#include "harness/pty_harness.hpp"
#include "harness/temp_dir.hpp"
#include "picture/picture_error.hpp"
#include "picture/png_file.hpp"

namespace verdure::install {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::RunCommand;

// The quotes keep spaces and characters such as `$` in a path from being interpreted by the shell
// that runs the command line.
std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// The tests below expect each name here as a program in `bin` that answers `--version`, and as a
// manual page `man/<name>.1` in the source tree, so a new program needs both.
const char* const kPrograms[] = {"verdure", "verdure-data", "verdure-png2scr", "verdure-scr2png"};

// Gives each test an installation and an empty directory of its own, since SetUp runs anew for
// each; a test may therefore move or change what it was given. Only an installation named by the
// environment is shared, and the tests that would move it or list its files skip themselves.
class InstalledProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open to every user down to the empty directory, which anybody could write in: so a
    // file the program made there would show.
    root_ = fs::canonical(scratch_.path());
    fs::permissions(root_, fs::perms(0755));
    empty_ = root_ / "vuota";
    fs::create_directory(empty_);
    fs::permissions(empty_, fs::perms::all);
    // Nothing is installed in this case, but the empty directory is already made, so the remaining
    // tests run the same way on both kinds of installation.
    if (const char* prefix = std::getenv("VERDURE_INSTALLED_PREFIX")) {
      prefix_ = prefix;
      installed_beforehand_ = true;
      return;
    }
    prefix_ = root_ / "prefix";
    const CommandRun install = RunCommand(VERDURE_CMAKE " --install " + Quoted(VERDURE_BUILD_DIR) +
                                          " --prefix " + Quoted(prefix_));
    // A fatal check: after a failed installation the test's body does not run, and the command's
    // output says why.
    ASSERT_EQ(install.status, 0) << install.output;
  }

  // The installed program, as `nobody` when the test runs as root (otherwise the test's
  // user is unprivileged already), started in the empty directory.
  e2e::ProgramOptions InstalledProgramInTheEmptyDirectory(const fs::path& prefix) const {
    e2e::ProgramOptions options;
    options.working_directory = empty_;
    const fs::path program = prefix / "bin" / "verdure";
    // Without root there is no right to change user, and no need to.
    if (geteuid() != 0) {
      options.program = program;
      return options;
    }
    const passwd* nobody = getpwnam("nobody");
    // 65534 is the number commonly given to `nobody`, used when the user database has no such
    // entry.
    const std::string user = nobody != nullptr ? std::to_string(nobody->pw_uid) : "65534";
    const std::string group = nobody != nullptr ? std::to_string(nobody->pw_gid) : "65534";
    options.program = "/usr/bin/setpriv";
    // Clearing the groups drops root's supplementary ones, which would otherwise still give
    // access. The `--` ends setpriv's own options, so what follows is the program to run.
    options.arguments = {"--reuid=" + user, "--regid=" + group, "--clear-groups", "--",
                         program.string()};
    return options;
  }

  test::TempWorkingDirectory scratch_;
  fs::path root_;
  fs::path empty_;
  fs::path prefix_;
  bool installed_beforehand_ = false;
};

// The directory is looked at only after the program has been used and left, so a file written at
// any point of the visit, if it remains, is found.
TEST_F(InstalledProgramTest, StartsAnywhereOnTheBundledDataAndCreatesNothing) {
  e2e::ProgramInPty program(InstalledProgramInTheEmptyDirectory(prefix_));
  EXPECT_TRUE(e2e::VisitTheFirstVegetableAndLeave(program));
  EXPECT_TRUE(fs::is_empty(empty_)) << "the program created a file where it was started";
}

TEST_F(InstalledProgramTest, SearchesAndShowsTheInstalledDataAsLines) {
  // The variable is removed so that a data directory set by whoever runs the tests cannot stand in
  // for the installed one.
  const std::string program =
      "cd " + Quoted(empty_) + " && env -u VERDURE_DATA " + Quoted(prefix_ / "bin" / "verdure");
  const CommandRun search = RunCommand(program + " cerca ferro");
  EXPECT_EQ(search.status, 0) << search.output;
  EXPECT_NE(search.output.find("Elementi 9) Ferro\n"), std::string::npos) << search.output;
  const CommandRun show = RunCommand(program + " mostra aglio");
  EXPECT_EQ(show.status, 0) << show.output;
  EXPECT_TRUE(fs::is_empty(empty_)) << "the line mode created a file where it was started";
}

// Compares the whole output, so both the path and the remark about where the data came from must
// match. The expected path is made canonical because a prefix given from outside may contain
// symbolic links.
TEST_F(InstalledProgramTest, TellsWhichDataDirectoryItUses) {
  const CommandRun version = RunCommand("cd " + Quoted(empty_) + " && env -u VERDURE_DATA " +
                                        Quoted(prefix_ / "bin" / "verdure") + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "verdure " VERDURE_VERSION "\nCartella dei dati: " +
                                fs::canonical(prefix_ / "share" / "verdure").string() +
                                " (installata con il programma)\n");
}

TEST_F(InstalledProgramTest, AMovedInstallationFindsItsData) {
  if (installed_beforehand_) GTEST_SKIP() << "an installation made beforehand is not moved";
  const fs::path moved = root_ / "altrove";
  // Both names lie under `root_`, so a plain rename is enough. From here on `prefix_` no longer
  // exists, and a program that had kept the path it was installed under would not find its data.
  fs::rename(prefix_, moved);
  const CommandRun version = RunCommand("cd " + Quoted(empty_) + " && env -u VERDURE_DATA " +
                                        Quoted(moved / "bin" / "verdure") + " --version");
  // No canonical call is needed here, as `root_` was resolved in SetUp.
  EXPECT_EQ(version.output, "verdure " VERDURE_VERSION "\nCartella dei dati: " +
                                (moved / "share" / "verdure").string() +
                                " (installata con il programma)\n");
  // Beyond naming the right directory, the moved program must also run on the data in it.
  e2e::ProgramInPty program(InstalledProgramInTheEmptyDirectory(moved));
  EXPECT_TRUE(e2e::VisitTheFirstVegetableAndLeave(program));
  EXPECT_TRUE(fs::is_empty(empty_));
}

TEST_F(InstalledProgramTest, InstallsExactlyItsFilesInTheirPlaces) {
  if (installed_beforehand_) GTEST_SKIP() << "a package lays out its files in its own way";
  const fs::path source = VERDURE_SOURCE_DIR;
  // Each installed file and the file of the tree it is a copy of; the programs are built.
  std::vector<std::pair<std::string, fs::path>> expected;
  // An empty source marks a built program: its presence is checked, but there is no file in the
  // tree to compare it with.
  for (const char* program : kPrograms) expected.emplace_back("bin/" + std::string(program), "");
  for (const fs::directory_entry& file : fs::directory_iterator(source / "data" / "built")) {
    expected.emplace_back("share/verdure/" + file.path().filename().string(), file.path());
  }
  for (const char* program : kPrograms) {
    const std::string page = std::string(program) + ".1";
    expected.emplace_back("share/man/man1/" + page, source / "man" / page);
  }
  expected.emplace_back("share/applications/verdure.desktop", source / "desktop/verdure.desktop");
  for (const fs::directory_entry& file :
       fs::recursive_directory_iterator(source / "desktop" / "icons")) {
    if (!file.is_regular_file()) continue;
    // Keeps the path below `desktop`: `desktop/icons/hicolor/48x48/apps/verdure.png` is expected
    // at `share/icons/hicolor/48x48/apps/verdure.png`.
    const fs::path relative = fs::relative(file.path(), source / "desktop");
    expected.emplace_back("share/" + relative.string(), file.path());
  }
  for (const char* document : {"LICENSE", "README.md", "NEWS.md"}) {
    expected.emplace_back("share/doc/verdure/" + std::string(document), source / document);
  }
  // Installed under another name because the program's own LICENSE goes into the same directory.
  expected.emplace_back("share/doc/verdure/LICENSE.data", source / "data" / "LICENSE");

  std::set<std::string> installed;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(prefix_)) {
    // Directories are left out, so an empty one that is installed goes unnoticed.
    if (!file.is_directory()) installed.insert(fs::relative(file.path(), prefix_).string());
  }
  std::set<std::string> wanted;
  for (const auto& [path, copy_of] : expected) {
    wanted.insert(path);
    if (!copy_of.empty()) {
      EXPECT_EQ(test::ReadFile(prefix_ / path), test::ReadFile(copy_of)) << path;
    }
  }
  // Equal sets catch both a file that is missing and one that nobody listed.
  EXPECT_EQ(installed, wanted);
  // The set merges equal paths while the vector keeps them, so a smaller set means that one path
  // was listed twice.
  ASSERT_EQ(wanted.size(), expected.size()) << "two sources for one installed file";

  for (const char* program : kPrograms) {
    const CommandRun version = RunCommand(Quoted(prefix_ / "bin" / program) + " --version");
    EXPECT_EQ(version.status, 0) << program;
    // Only the first line is compared, since `verdure` goes on to name its data directory.
    EXPECT_TRUE(version.output.starts_with(std::string(program) + " " VERDURE_VERSION "\n"))
        << version.output;
  }
}

TEST_F(InstalledProgramTest, ManPagesAndTheDesktopEntryStandWhereTheSystemLooks) {
  for (const char* program : kPrograms) {
    const fs::path page = prefix_ / "share/man/man1" / (std::string(program) + ".1");
    // Packages usually compress manual pages, so either form will do.
    EXPECT_TRUE(fs::exists(page) || fs::exists(page.string() + ".gz")) << page;
  }
  const std::string entry = test::ReadFile(prefix_ / "share/applications/verdure.desktop");
  // The newlines on both sides make each a match of a whole line: `Exec=verdure --window` followed
  // by further arguments would not pass.
  for (const char* line : {"\nExec=verdure --window\n", "\nIcon=verdure\n", "\nTerminal=false\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(fs::exists(prefix_ / "share/icons/hicolor/scalable/apps/verdure.svg"));
  EXPECT_TRUE(fs::exists(prefix_ / "share/icons/hicolor/48x48/apps/verdure.png"));
}

// Reads the source tree and needs no installation, hence no fixture.
TEST(Icons, EachPngIsTheSizeItsDirectoryNames) {
  const fs::path icons = fs::path(VERDURE_SOURCE_DIR) / "desktop" / "icons" / "hicolor";
  int count = 0;
  for (const fs::directory_entry& directory : fs::directory_iterator(icons)) {
    const std::string name = directory.path().filename().string();
    if (name == "scalable") {
      EXPECT_TRUE(fs::is_regular_file(directory.path() / "apps" / "verdure.svg"));
      continue;
    }
    // stoi stops at the first character that is not a digit, so "48x48" gives 48. Building the
    // name again from that number then rejects one like "48x32" or "48". A name without a leading
    // number throws, which fails the test.
    const int size = std::stoi(name);
    EXPECT_EQ(name, std::to_string(size) + "x" + std::to_string(size));
    EXPECT_NO_THROW(picture::ReadPng(directory.path() / "apps" / "verdure.png", size, size, {}))
        << name;
    ++count;
  }
  // Without this, a directory holding no PNG sizes would pass with nothing checked.
  EXPECT_GE(count, 1);
}

}  // namespace
}  // namespace verdure::install
