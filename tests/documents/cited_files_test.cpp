// SPDX-License-Identifier: GPL-3.0-or-later
// Every source file that a comment or a document names exists: a file moved or renamed
// leaves no comment pointing where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verdure::documents {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VERDURE_SOURCE_DIR;

// The files `line` names: words ending in a source file's extension. An #include is left to
// the compiler; an absolute path or an address names no file of the tree.
std::vector<std::string> CitedFiles(const std::string& line) {
  if (line.find("#include") != std::string::npos) return {};
  static const std::regex kCited(
      R"((^|[^A-Za-z0-9_./:-])([A-Za-z0-9_.-][A-Za-z0-9_./-]*\.(cpp|hpp|mjs|js|sh))(?![A-Za-z0-9_]))");
  std::vector<std::string> cited;
  for (auto match = std::sregex_iterator(line.begin(), line.end(), kCited);
       match != std::sregex_iterator(); ++match) {
    cited.push_back((*match)[2].str());
  }
  return cited;
}

TEST(CitedFiles, AreTheWordsEndingInASourceExtension) {
  struct Case {
    std::string line;
    std::vector<std::string> cited;
  };
  const Case kCases[] = {
      {"// A terminal of 24 lines (screen_rows.hpp) and writer.cpp.",
       {"screen_rows.hpp", "writer.cpp"}},
      {"- `src/terminal/output/writer.cpp`, then tests/harness/pty_process.hpp:",
       {"src/terminal/output/writer.cpp", "tests/harness/pty_process.hpp"}},
      {"(page_test.mjs, run after scripts/build-web.sh)",
       {"page_test.mjs", "scripts/build-web.sh"}},
      {"#include \"terminal/output/writer.hpp\"", {}},
      {"headers in /usr/include/SDL2/SDL.hpp", {}},
      {"see https://example.org/page.js", {}},
      {"a .cpp file, a class name like std::string, writer.cppx", {}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CitedFiles(c.line), c.cited) << c.line;
  }
}

bool IsSkipped(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return name == "node_modules" || name == "corpus" || name.starts_with(".");
}

// The texts checked: comments and documents of the program, its tests and their tools.
std::vector<fs::path> TextsToCheck() {
  static const std::set<std::string> kExtensions = {".cpp", ".hpp", ".md", ".txt", ".cmake",
                                                    ".mjs", ".js",  ".sh", ".html"};
  std::vector<fs::path> texts;
  for (const char* file : {"README.md", "CONTRIBUTING.md"}) {
    if (fs::exists(kSource / file)) texts.push_back(kSource / file);
  }
  for (const char* folder : {"src", "tests", "docs", "bench", "fuzz", "tools"}) {
    for (auto entry = fs::recursive_directory_iterator(kSource / folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
      if (entry->is_directory() && IsSkipped(entry->path())) {
        entry.disable_recursion_pending();
      } else if (entry->is_regular_file() && kExtensions.contains(entry->path().extension())) {
        texts.push_back(entry->path());
      }
    }
  }
  return texts;
}

// Every file name in the tree, for a file named without its folder.
std::set<std::string> NamesInTheTree() {
  std::set<std::string> names;
  for (auto entry = fs::recursive_directory_iterator(kSource);
       entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory() &&
        (IsSkipped(entry->path()) || entry->path().filename() == "build")) {
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      names.insert(entry->path().filename().string());
    }
  }
  return names;
}

// A path is taken from the top of the tree, from an include root (src, tests, tools) or from
// the citing file's own folder; a bare name may be anywhere.
bool Exists(const std::string& cited, const fs::path& citing, const std::set<std::string>& names) {
  if (cited.find('/') == std::string::npos) return names.contains(cited);
  for (const fs::path& base :
       {kSource, kSource / "src", kSource / "tests", kSource / "tools", citing.parent_path()}) {
    if (fs::exists(base / cited)) return true;
  }
  return false;
}

// What the build writes, named by the documents of the web page.
const std::set<std::string> kBuilt = {"verdure.js"};

TEST(CitedFiles, ExistInTheTree) {
  const std::set<std::string> names = NamesInTheTree();
  const std::vector<fs::path> texts = TextsToCheck();
  EXPECT_GT(texts.size(), 200u);
  for (const fs::path& text : texts) {
    std::ifstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      for (const std::string& cited : CitedFiles(line)) {
        if (kBuilt.contains(cited)) continue;
        EXPECT_TRUE(Exists(cited, text, names))
            << fs::relative(text, kSource).string() << ":" << number << " names " << cited;
      }
    }
  }
}

}  // namespace
}  // namespace verdure::documents
