// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all: the new bytes in place, a link at the path replaced
// and its target left alone, no temporary left behind on success or failure.
#include "system/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "harness/temp_dir.hpp"

namespace verdure::system {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempWorkingDirectory;
using test::WriteFile;

// Each test works in its own temporary directory, calls WriteFileAtomically there, and checks both
// the contents and the full list of names. That list, gathered here as a set because directory
// order is unspecified, is what exposes a forgotten temporary. The writer returns 0 on success and
// an errno value on failure.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(WriteFileAtomically, PutsTheNewFileInPlaceAndLeavesNothingElse) {
  TempWorkingDirectory directory;
  // The mask belongs to the whole process, so it is put back right after the call. 0640 is what
  // mask 027 leaves of 0666; a temporary kept at a private 0600 would fail the check.
  const mode_t mask = umask(027);
  EXPECT_EQ(WriteFileAtomically("out.scr", "first"), 0);
  umask(mask);
  EXPECT_EQ(ReadFile("out.scr"), "first");
  EXPECT_EQ(fs::status("out.scr").permissions(), fs::perms(0640));
  fs::create_directory("sub");
  EXPECT_EQ(WriteFileAtomically("sub/out.scr", "second"), 0);
  // The second write to the same path covers replacing an existing file.
  EXPECT_EQ(WriteFileAtomically("sub/out.scr", "third"), 0);
  EXPECT_EQ(ReadFile("sub/out.scr"), "third");
  EXPECT_EQ(Entries("."), (std::set<std::string>{"out.scr", "sub"}));
  EXPECT_EQ(Entries("sub"), (std::set<std::string>{"out.scr"}));
}

TEST(WriteFileAtomically, ReplacesALinkAtThePathAndNeverWritesItsTarget) {
  TempWorkingDirectory directory;
  WriteFile("victim", "precious");
  fs::create_symlink("victim", "out.scr");
  // Writing through this link would create "nowhere", which the last check rules out.
  fs::create_symlink("nowhere", "dangling.scr");
  EXPECT_EQ(WriteFileAtomically("out.scr", "picture"), 0);
  EXPECT_EQ(WriteFileAtomically("dangling.scr", "picture"), 0);
  EXPECT_EQ(ReadFile("victim"), "precious");
  EXPECT_FALSE(fs::is_symlink("out.scr"));
  EXPECT_EQ(ReadFile("out.scr"), "picture");
  EXPECT_FALSE(fs::exists("nowhere"));
}

TEST(WriteFileAtomically, AFailureLeavesTheOldFileAndNoTemporary) {
  TempWorkingDirectory directory;
  fs::create_directory("folder.scr");
  WriteFile("folder.scr/inside", "kept");
  // A missing parent, a directory in the place of the file, and an empty path, which is expected
  // to give EISDIR.
  const struct {
    const char* path;
    int error;
  } kCases[] = {
      {"missing/out.scr", ENOENT},
      {"folder.scr", EISDIR},
      {"", EISDIR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WriteFileAtomically(c.path, "bytes"), c.error);
  }
  // Checked once after all the cases, so a temporary left by any of them would show.
  EXPECT_EQ(Entries("."), (std::set<std::string>{"folder.scr"}));
  EXPECT_EQ(ReadFile("folder.scr/inside"), "kept");
}

}  // namespace
}  // namespace verdure::system
