// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the bundled data: a record of each view shows every field its record
// holds, as the data files ship it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "datafiles/file_layouts.hpp"
#include "harness/case_name.hpp"
#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

namespace fs = std::filesystem;
using datafiles::FileLayout;

// One path through a view: the keys that reach a record, and the file and 1-based record number
// that the screen must then match.
struct Case {
  const char* name;
  void (*view)(console::Console&);
  std::vector<console::Key> keys;  // from entering the view to the record screen
  const FileLayout* file;
  int record;
};

// Builds the keys in the order a user types them: the characters of the text, then the Downs, then
// Return. Keys(" ", 7) leaves a Notice, moves the bar from item 1 to item 8 and confirms it.
std::vector<console::Key> Keys(std::string_view text, int downs) {
  std::vector<console::Key> keys;
  for (char c : text) keys.push_back(console::Key::Char(static_cast<std::uint8_t>(c)));
  keys.insert(keys.end(), static_cast<std::size_t>(downs), keys::kDown);
  keys.push_back(keys::kReturn);
  return keys;
}

class BundledDataTest : public test::ViewTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BundledDataTest, ARecordShowsEveryFieldOfItsRecord) {
  const Case& c = GetParam();
  // The view runs on copies in the test's own directory, so nothing it does to a file reaches the
  // built data.
  for (const auto& entry : fs::directory_iterator(VERDURE_DATA_BUILT_DIR)) {
    fs::copy_file(entry.path(), directory.path() / entry.path().filename());
  }
  for (const console::Key key : c.keys) display.TypeEach({key});
  ASSERT_TRUE(Run([&] { c.view(console); }).script_exhausted);

  std::string shown;
  // The rows are joined without separators into one string, so the search below proves that a text
  // is present, not where it stands.
  for (int row = 1; row <= console::kRows; ++row) shown += headless::BytesAt(screen(), row, 1, 80);
  // Records have a fixed length and no index: record 29 starts after 28 record lengths. An offset
  // beyond the file's size makes substr throw, which fails the test.
  const std::string record =
      test::ReadFile(c.file->file_name)
          .substr(static_cast<std::size_t>((c.record - 1) * c.file->record_length),
                  static_cast<std::size_t>(c.file->record_length));
  // Fields lie end to end in the record, so the offset is the sum of the widths before it. It has
  // to advance before blank fields are skipped, or each later field would be cut from the wrong
  // place.
  std::size_t offset = 0;
  int fields_with_text = 0;
  for (const datafiles::FieldSpec& field : c.file->fields) {
    std::string text = record.substr(offset, static_cast<std::size_t>(field.width));
    offset += static_cast<std::size_t>(field.width);
    // For a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    ++fields_with_text;
    EXPECT_NE(shown.find(text), std::string::npos)
        << c.name << ": field " << field.name << " " << field.line << " not on the screen\n"
        << headless::Dump(screen());
  }
  // Blank fields are skipped, so without this minimum an empty record would pass with nothing
  // compared.
  EXPECT_GE(fields_with_text, 3) << c.name << ": the bundled record is nearly empty";
}

// The item number and the record number differ for some preparations: seven Downs choose item 8,
// which is record 1 of its file, while six Downs choose item 7, which is record 7 of another.
const Case kCases[] = {
    {"Aglio", VegetablesView, Keys(" ", 0), &datafiles::kVegetablesFile, 1},
    {"Antisettico", CharacteristicsView, Keys("", 7), &datafiles::kCharacteristicsFile, 8},
    {"Diarrea", AilmentsView, Keys("+", 0), &datafiles::kAilmentsFile, 29},
    {"Cavolo", PreparationsView, Keys(" ", 7), &datafiles::kPreparations2File, 1},
    {"Crescione", PreparationsView, Keys(" ", 11), &datafiles::kPreparations1File, 1},
    {"Carota", PreparationsView, Keys(" ", 6), &datafiles::kPreparationsFile, 7},
    {"Vitamina C", ElementsView, Keys(" ", 32), &datafiles::kElementsFile, 33},
};

INSTANTIATE_TEST_SUITE_P(Views, BundledDataTest, ::testing::ValuesIn(kCases), test::CaseName{});

}  // namespace
}  // namespace verdure::views
