// SPDX-License-Identifier: GPL-3.0-or-later
// Opening regular files: what is opened, what is refused unopened, and creating one.
#include "system/regular_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "harness/temp_dir.hpp"
#include "system/io_loops.hpp"

namespace verdure::system {
namespace {

namespace fs = std::filesystem;
using test::TempWorkingDirectory;
using test::WriteFile;

// The tests lay out files, links, a directory and a FIFO in a temporary directory, then check what
// OpenRegularFile and CreateRegularFile make of each path. An OpenedFile tells three outcomes
// apart: a usable descriptor, something that is not a regular file, or an errno value. This helper
// reads through the returned descriptor, at most 64 bytes, and shortens the string to the count
// that arrived, which shows that the descriptor works.
std::string Contents(const OpenedFile& opened) {
  std::string bytes(64, '\0');
  bytes.resize(ReadFully(opened.descriptor.get(), bytes).count);
  return bytes;
}

TEST(OpenRegularFile, OpensRegularFilesAndRefusesAnythingElseUnopened) {
  TempWorkingDirectory directory;
  WriteFile("plain", "bytes");
  fs::create_symlink("plain", "link");
  fs::create_directory("folder");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  fs::create_symlink("fifo", "link_to_fifo");
  fs::create_symlink("missing", "dangling");
  // A refusal because of the file type leaves `error` at 0, so that field alone does not mean
  // success. Links are judged by what they lead to: one to a file opens, one to a FIFO is refused,
  // and a dangling one counts as missing.
  const struct {
    const char* path;
    bool opened;
    bool not_regular;
    int error;
  } kCases[] = {
      {"plain", true, false, 0},
      {"link", true, false, 0},
      {"folder", false, true, 0},
      {"fifo", false, true, 0},
      {"link_to_fifo", false, true, 0},
      {"/dev/null", false, true, 0},
      {"missing", false, false, ENOENT},
      {"dangling", false, false, ENOENT},
      {"plain/below", false, false, ENOTDIR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const OpenedFile opened = OpenRegularFile(c.path);
    // The cast is there to compare the result as a plain bool with the table.
    EXPECT_EQ(static_cast<bool>(opened), c.opened);
    EXPECT_EQ(opened.not_regular, c.not_regular);
    EXPECT_EQ(opened.error, c.error);
    if (c.opened) {
      EXPECT_EQ(Contents(opened), "bytes");
      EXPECT_EQ(opened.status.st_size, 5);
      // Reads wait for data as on any file; the descriptor does not leak into children.
      EXPECT_EQ(fcntl(opened.descriptor.get(), F_GETFL) & O_NONBLOCK, 0);
      EXPECT_NE(fcntl(opened.descriptor.get(), F_GETFD) & FD_CLOEXEC, 0);
    }
  }
}

TEST(OpenRegularFile, AFileThatMayNotBeReadIsAnAccessError) {
  // Root passes the permission checks, so the open would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempWorkingDirectory directory;
  WriteFile("closed", "bytes");
  fs::permissions("closed", fs::perms::none);
  const OpenedFile opened = OpenRegularFile("closed");
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.error, EACCES);
}

TEST(CreateRegularFile, MakesANewEmptyFileAndNeverFollowsANameThatExists) {
  TempWorkingDirectory directory;
  WriteFile("taken", "kept");
  fs::create_symlink("target", "dangling");
  // Fixes the mask, as the one inherited from the environment could remove more bits: 0644
  // survives 022 whole, but 077 would leave 0600. It is restored right after the call.
  const mode_t mask = umask(022);
  const OpenedFile made = CreateRegularFile("new", 0644);
  umask(mask);
  ASSERT_TRUE(made);
  EXPECT_EQ(Contents(made), "");
  EXPECT_EQ(fs::status("new").permissions(), fs::perms(0644));

  // A dangling link counts as a taken name although nothing is behind it.
  for (const char* path : {"taken", "dangling"}) {
    SCOPED_TRACE(path);
    const OpenedFile refused = CreateRegularFile(path, 0644);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, EEXIST);
  }
  EXPECT_EQ(test::ReadFile("taken"), "kept");
  // Following the link would have created this file.
  EXPECT_FALSE(fs::exists("target"));
}

}  // namespace
}  // namespace verdure::system
