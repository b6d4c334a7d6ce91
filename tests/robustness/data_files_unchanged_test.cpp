// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session that opens every record of every view writes nothing: the data files
// and the picture keep their bytes and times, and a missing file comes back empty.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <map>
#include <set>

#include "datafiles/file_layouts.hpp"
#include "harness/screen_test.hpp"
#include "harness/temp_dir.hpp"
#include "shell/program.hpp"
#include "views/view_test.hpp"

namespace verdure {
namespace {

using console::Key;

// The keys of a session that visits every page and every record of every view, then
// leaves the program.
void TypeWholeSession(headless::HeadlessDisplay& display, bool colour) {
  auto down = [&](int count) {
    for (int i = 0; i < count; ++i) display.TypeEach({keys::kDown});
  };
  if (colour) display.TypeText(" ");  // the title picture
  display.TypeText(" ");              // the disclaimer
  display.TypeText("1  7x ");         // instructions and methods of use, both pages
  struct View {
    char choice;
    bool notice;
    int items;
    int items_per_page;
  };
  const View views[] = {{'2', true, 45, 45},
                        {'3', false, 78, 26},
                        {'4', false, 56, 28},
                        {'5', true, 28, 28},
                        {'6', true, 40, 40}};
  for (const View& view : views) {
    display.TypeText(std::string(1, view.choice));
    if (view.notice) display.TypeText(" ");
    for (int index = 0; index < view.items; ++index) {
      display.TypeText(std::string(static_cast<std::size_t>(index / view.items_per_page), '+'));
      down(index % view.items_per_page);
      display.TypeEach({keys::kReturn});
      display.TypeText(" ");  // leaves the record screen (a missing record leaves by itself)
    }
    display.TypeText("m");
  }
  display.TypeText("8s");
}

struct FileState {
  std::string bytes;
  std::int64_t modified_ns;
  friend bool operator==(const FileState&, const FileState&) = default;
};

std::map<std::string, FileState> DirectoryState() {
  std::map<std::string, FileState> state;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    struct stat status {};
    stat(entry.path().c_str(), &status);
    state[entry.path().filename().string()] = {
        test::ReadFile(entry.path()),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
  }
  return state;
}

TEST(DataFilesUnchanged, ASessionThroughEveryRecordChangesNoFile) {
  test::TempWorkingDirectory directory;
  for (const datafiles::FileLayout* layout : datafiles::AllFileLayouts()) {
    test::WriteFixtureFile(*layout, layout->record_count);
  }
  // A title picture: the header and the first bytes of a stripe pattern.
  test::WriteFile("zolbena.scr", std::string("\xFD\x00\xB8\x00\x00\x04\x00\x1B\xE4\x1B\xE4", 11));
  const auto before = DirectoryState();

  headless::HeadlessDisplay display;
  console::Console console(display);
  TypeWholeSession(display, true);
  int status = -1;
  const auto end = test::RunScript([&] { status = shell::RunProgram(console); });
  ASSERT_TRUE(end.returned) << headless::Dump(console.model());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(display.batches_left(), 0u);
  EXPECT_TRUE(DirectoryState() == before);
}

TEST(DataFilesUnchanged, MissingFilesComeBackEmptyAndNothingElseIsCreated) {
  test::TempWorkingDirectory directory;
  headless::HeadlessDisplay display(false);  // a monochrome display never opens the picture
  console::Console console(display);
  display.TypeText(" 2 ");
  display.TypeEach({keys::kReturn});  // every record is missing: the message, the Notice
  display.TypeText(" m3\rxm4\rxm5 \rxm6 \rm8s");
  int status = -1;
  const auto end = test::RunScript([&] { status = shell::RunProgram(console); });
  ASSERT_TRUE(end.returned) << headless::Dump(console.model());
  EXPECT_EQ(status, 0);
  std::set<std::string> names;
  for (const auto& [name, state] : DirectoryState()) {
    names.insert(name);
    EXPECT_TRUE(state.bytes.empty()) << name;
  }
  // Item 1 of the preparations lies in PRECOR.DAT; the other two are never opened.
  EXPECT_EQ(names, (std::set<std::string>{"AFFEVER.DAT", "CARAVER.DAT", "CAREVER.DAT", "PRECOR.DAT",
                                          "VERDUR.DAT"}));
}

}  // namespace
}  // namespace verdure
