// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/menu_programs.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "console/cp437.hpp"
#include "datafiles/item_names.hpp"

namespace verdure::bench {
namespace {

constexpr const char* kDialog = "/usr/bin/dialog";

Keystroke Text(std::string text) {
  return {std::move(text)};
}

// Through each view and back: the information pages, each catalogue view with its notice,
// its pages and one record screen, and the methods pages.
std::vector<Keystroke> VerdureTour() {
  const char* const keys[] = {
      "M",                             // the list, left for the main menu
      "1", " ", " ",                   // instructions, two pages
      "2", " ", "\r", " ",  "M",       // vegetables: notice, record, list again, leave
      "3", "+", "+",  "\r", " ", "M",  // characteristics: pages 2 and 3, record
      "4", "+", "\r", " ",  "M",       // ailments: page 2, record
      "5", " ", "\r", " ",  "M",       // special preparations: notice, record
      "6", " ", "\r", " ",  "M",       // contained elements: notice, record
      "7", " ", " ",                   // methods, two pages
  };
  std::vector<Keystroke> tour;
  for (const char* key : keys) tour.push_back(Text(key));
  return tour;
}

}  // namespace

Clock::time_point Strike(PtySession& session, const Keystroke& keystroke) {
  if (keystroke.key != VTERM_KEY_NONE) return session.Press(keystroke.key);
  return session.Type(keystroke.text);
}

ScratchDirectory::ScratchDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "verdure-bench-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw BenchFailure("mkdtemp failed");
  path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

MenuProgram Verdure(const std::filesystem::path& directory) {
  // A copy, so that the program can never touch the bundled data.
  std::filesystem::copy(VERDURE_DATA_DIR, directory, std::filesystem::copy_options::recursive);
  MenuProgram program;
  program.name = "verdure";
  program.options = {.argv = {VERDURE_BINARY}, .directory = directory};
  // Title picture, disclaimer, main menu "2", the vegetables notice.
  program.to_list = {Text(" "), Text(" "), Text("2"), Text(" ")};
  program.main_menu_keys = 2;
  program.tour = VerdureTour();
  program.layout = &selector::kVegetablesList;
  program.wraps = true;
  program.item_count = selector::kVegetablesList.item_count;
  return program;
}

std::optional<MenuProgram> Dialog(const std::filesystem::path& directory, DialogStart start) {
  if (access(kDialog, X_OK) != 0) return std::nullopt;
  MenuProgram program;
  program.name = "dialog";
  std::vector<std::string> argv = {kDialog};
  if (start == DialogStart::kTwoMessageBoxesFirst) {
    argv.insert(argv.end(), {"--msgbox", "Verdure", "0", "0", "--and-widget", "--msgbox",
                             "ATTENZIONE", "0", "0", "--and-widget"});
    program.to_list = {Text("\r"), Text("\r")};
    program.main_menu_keys = 2;
  }
  // Its own sizes (0): as high and wide as the items need, within the terminal.
  argv.insert(argv.end(), {"--menu", "Elenco verdure", "0", "0", "0"});
  for (std::size_t item = 0; item < datafiles::kVegetableNames.size(); ++item) {
    argv.push_back(std::to_string(item + 1));
    argv.push_back(cp437::ToUtf8(datafiles::kVegetableNames[item]));
  }
  program.options = {.argv = argv, .directory = directory};
  program.item_count = static_cast<int>(datafiles::kVegetableNames.size());
  return program;
}

}  // namespace verdure::bench
