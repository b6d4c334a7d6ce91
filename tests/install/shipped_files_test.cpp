// SPDX-License-Identifier: GPL-3.0-or-later
// What ships beside the program: man pages that render without a warning, a desktop entry
// that passes its validator, and a licence line at the top of every source file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "harness/command_run.hpp"

namespace verdure::install {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VERDURE_SOURCE_DIR;

using test::CommandRun;
using test::RunCommand;

TEST(ManPages, RenderWithoutAWarning) {
  int pages = 0;
  for (const fs::directory_entry& page : fs::directory_iterator(kSource / "man")) {
    if (page.path().extension() != ".1") continue;
    ++pages;
    // As man renders it: the page in UTF-8 through preconv, every warning asked for.
    const CommandRun render =
        RunCommand("LC_ALL=C.UTF-8 groff -k -ww -z -man -Tutf8 '" + page.path().string() + "'");
    EXPECT_EQ(render.status, 0) << page.path();
    EXPECT_EQ(render.output, "") << page.path();
  }
  EXPECT_EQ(pages, 4);
}

TEST(DesktopEntry, PassesItsValidator) {
  const CommandRun validate =
      RunCommand("desktop-file-validate '" + (kSource / "desktop/verdure.desktop").string() + "'");
  EXPECT_EQ(validate.status, 0);
  EXPECT_EQ(validate.output, "");
}

// The licence of a source file: the data set and the title picture (with the icon cut from
// it) are CC BY-SA 4.0, everything else is the program's.
std::string LicenceOf(const fs::path& relative) {
  const std::string text = relative.string();
  const bool data = text.starts_with("data/") || relative.extension() == ".svg";
  return data ? "CC-BY-SA-4.0" : "GPL-3.0-or-later";
}

bool IsSourceFile(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".cpp", ".hpp",     ".cmake", ".sh",
                                                    ".1",   ".desktop", ".toml",  ".svg"};
  return kExtensions.contains(path.extension().string()) || path.filename() == "CMakeLists.txt";
}

TEST(Licence, EverySourceFileStartsWithItsSpdxLine) {
  std::set<fs::path> files = {"CMakeLists.txt", "debian/rules", ".ci/run"};
  for (const char* folder :
       {"src", "tools", "tests", "bench", "fuzz", "cmake", "scripts", "man", "desktop", "data"}) {
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(kSource / folder)) {
      if (file.is_regular_file() && IsSourceFile(file.path())) {
        files.insert(fs::relative(file.path(), kSource));
      }
    }
  }
  EXPECT_GT(files.size(), 200u);
  for (const fs::path& file : files) {
    std::ifstream in(kSource / file);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    // After a "#!" line or an XML declaration, the second line.
    const bool after_opening = first.starts_with("#!") || first.starts_with("<?xml");
    const std::string& line = after_opening ? second : first;
    EXPECT_NE(line.find("SPDX-License-Identifier: " + LicenceOf(file)), std::string::npos)
        << file << ": " << line;
  }
}

}  // namespace
}  // namespace verdure::install
