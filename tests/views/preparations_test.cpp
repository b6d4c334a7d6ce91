// SPDX-License-Identifier: GPL-3.0-or-later
// Option 5: the Notice, the list of 28 and the three record screens of the PRECOR files.
#include <gtest/gtest.h>

#include <filesystem>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using datafiles::FileLayout;
using datafiles::kPreparations1File;
using datafiles::kPreparations2File;
using datafiles::kPreparationsFile;
using testing::AttributeIsAt;
using testing::FixtureFieldOf;
using testing::TextIsAt;

// Background 3 with foreground E. The bar's 0x63, used below, is the same pair swapped without the
// brightness bit.
constexpr console::Attribute kColours = 0x3E;  // yellow on cyan

// How many of the PRECOR files this process holds open.
int OpenPreparationFiles() {
  int open = 0;
  // On Linux this directory holds one symbolic link for each open descriptor, pointing at the file
  // behind it. The descriptor used for this listing is among them.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // With an error code a link that cannot be read is passed over; the other overload would throw
    // and end the test.
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    // rfind from position 0 can match only at the start, so this is a prefix test. It looks at the
    // last path component alone, so a directory with such a name further up does not count.
    if (!error && target.filename().string().rfind("PRECOR", 0) == 0) ++open;
  }
  return open;
}

class PreparationsTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    // The item chosen decides which of the three files is read, so all of them are written in
    // full.
    for (const FileLayout* file : {&kPreparationsFile, &kPreparations1File, &kPreparations2File}) {
      testing::WriteFixtureFile(*file, file->record_count);
    }
  }
  // Leaves the Notice and confirms item `item` of the list.
  void ChooseItem(int item) {
    // Only queues the keys; nothing happens until RunView. The blank leaves the Notice, and the
    // bar starts on item 1, so item 13 takes 12 Downs and item 1 none.
    display.TypeText(" ");
    TypeDown(item - 1);
    display.TypeEach({keys::kReturn});
  }
  testing::RunEnd RunView() {
    return Run([&] { PreparationsView(console); });
  }
};

TEST_F(PreparationsTest, TheListFollowsTheNotice) {
  display.TypeText(" ");
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(TextIsAt(display.frames().front(), 3, 29, "PREPARATI  PARTICOLARI"));
  struct Item {
    int row, column;
    const char* text;
  };
  const Item items[] = {
      {3, 29, "PREPARAZIONI PARTICOLARI"},
      {5, 7, " 1) Aglio"},
      {18, 7, "14) Fagiolini"},
      {5, 44, "15) Fava"},
      {18, 44, "28) Sedano"},
      {20, 7, "Seleziona un preparato con le frecce o con la barra. Conferma la"},
      {21, 7, "scelta con RETURN. Premi - M - per tornare al Menu Principale."},
  };
  for (const Item& item : items) EXPECT_TRUE(TextIsAt(screen(), item.row, item.column, item.text));
  EXPECT_TRUE(TextIsAt(screen(), 1, 3, "╔"));
  EXPECT_TRUE(TextIsAt(screen(), 23, 78, "╝"));
  EXPECT_TRUE(AttributeIsAt(screen(), 24, 1, 80, kColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 6, 18, 0x63));
  // Reaching the list must leave no record file open behind it.
  EXPECT_EQ(OpenPreparationFiles(), 0);
}

TEST_F(PreparationsTest, EachItemShowsItsRecordFromTheFileTheMapNames) {
  // Ties an item of the list to a record of one file. The name's position differs between the
  // three screens, so it also shows which screen was drawn.
  struct Case {
    int item;
    const FileLayout* file;
    int record;
    int vegetable_row;  // where the screen of that file prints the vegetable's name
    int vegetable_column;
  };
  // Two items for each file. Item 8 is record 1 of its file and item 28 is record 5, so the record
  // number cannot be worked out from the item number alone.
  const Case cases[] = {
      {8, &kPreparations2File, 1, 3, 20},  {28, &kPreparations2File, 5, 3, 20},
      {12, &kPreparations1File, 1, 5, 22}, {27, &kPreparations1File, 7, 5, 22},
      {9, &kPreparationsFile, 8, 6, 22},   {26, &kPreparationsFile, 16, 6, 22},
  };
  for (const Case& c : cases) {
    // A display and console for each case: the six scripts run within one test, and keys or frames
    // of one must not carry over into the next.
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeText(" ");
    // Starts at 1 because the bar is already on item 1.
    for (int i = 1; i < c.item; ++i) local_display.TypeEach({keys::kDown});
    local_display.TypeEach({keys::kReturn});
    ASSERT_TRUE(testing::RunScript([&] { PreparationsView(local_console); }).script_exhausted);
    EXPECT_TRUE(TextIsAt(local_console.model(), c.vegetable_row, c.vegetable_column,
                         FixtureFieldOf(*c.file, c.record, 0)))
        << "item " << c.item;
  }
}

// One expected row of a record screen, made up of a fixed label and the field that follows it.
struct ScreenRow {
  int row;
  std::string label;  // printed from column 1 before the field
  int field;          // -1: the label is the whole row
};

void ExpectScreen(const console::ScreenModel& model, const FileLayout& file, int record,
                  const std::vector<ScreenRow>& rows) {
  // One entry more than the 25 rows, so that the 1-based row number is the index. Entry 0 stays
  // unused.
  std::vector<bool> listed(26, false);
  for (const ScreenRow& row : rows) {
    listed[static_cast<std::size_t>(row.row)] = true;
    // A field after a label must be followed by a blank, while a field without a label starts at
    // column 1 and is compared as it is.
    const std::string expected =
        row.field < 0
            ? row.label
            : row.label + FixtureFieldOf(file, record, row.field) + (row.label.empty() ? "" : " ");
    EXPECT_TRUE(TextIsAt(model, row.row, 1, expected));
    // Nothing after the row's text.
    const int length = static_cast<int>(expected.size());
    // The rest of the row must be blank. A row's text may be at most 80 bytes: a longer one makes
    // 80 - length negative, which converts to a huge size and makes the string constructor throw.
    EXPECT_TRUE(TextIsAt(model, row.row, length + 1,
                         std::string(static_cast<std::size_t>(80 - length), ' ')))
        << "row " << row.row;
  }
  // Rows not named by the caller must be empty, so a test lists everything its screen shows and
  // stray output fails it.
  for (int row = 1; row <= 25; ++row) {
    if (!listed[static_cast<std::size_t>(row)]) {
      EXPECT_TRUE(TextIsAt(model, row, 1, std::string(80, ' '))) << "row " << row;
    }
  }
}

TEST_F(PreparationsTest, TheOnePreparationScreenRowByRow) {
  // Item 1 is record 1 of the file with one preparation to a record: the vegetable, the
  // preparation and three lines of text.
  ChooseItem(1);
  ASSERT_TRUE(RunView().script_exhausted);
  ExpectScreen(screen(), kPreparationsFile, 1,
               {{3, std::string(28, ' ') + "PREPARAZIONI PARTICOLARI", -1},
                {6, "           Verdura : ", 0},
                {10, "         Preparato : ", 1},
                {14, "", 2},
                {15, "", 3},
                {16, "", 4},
                {21, "                        Premi un tasto per proseguire", -1}});
  EXPECT_TRUE(AttributeIsAt(screen(), 14, 1, 80, kColours));
}

TEST_F(PreparationsTest, TheTwoPreparationsScreenRowByRow) {
  // Item 13 is record 2 of its file. The record holds two groups of four fields, a preparation and
  // three lines of text: fields 1 to 4 and 5 to 8.
  ChooseItem(13);
  ASSERT_TRUE(RunView().script_exhausted);
  ExpectScreen(screen(), kPreparations1File, 2,
               {{2, std::string(28, ' ') + "PREPARAZIONI PARTICOLARI", -1},
                {5, "           Verdura : ", 0},
                {8, "         Preparato : ", 1},
                {10, "", 2},
                {11, "", 3},
                {12, "", 4},
                {15, "         Preparato : ", 5},
                {17, "", 6},
                {18, "", 7},
                {19, "", 8},
                {23, "                         Premi un tasto per proseguire", -1}});
}

TEST_F(PreparationsTest, TheThreePreparationsScreenRowByRow) {
  // Item 11 is record 2 of the file with three preparations. Fields 13 to 16 follow the third
  // group on rows 17 to 20, and the first of them is printed after seven blanks instead of a
  // label.
  ChooseItem(11);
  ASSERT_TRUE(RunView().script_exhausted);
  ExpectScreen(screen(), kPreparations2File, 2,
               {{1, std::string(28, ' ') + "PREPARAZIONI PARTICOLARI", -1},
                {3, "         Verdura : ", 0},
                {5, "       Preparato : ", 1},
                {6, "", 2},
                {7, "", 3},
                {8, "", 4},
                {9, "       Preparato : ", 5},
                {10, "", 6},
                {11, "", 7},
                {12, "", 8},
                {13, "       Preparato : ", 9},
                {14, "", 10},
                {15, "", 11},
                {16, "", 12},
                {17, "       ", 13},
                {18, "", 14},
                {19, "", 15},
                {20, "", 16},
                {22, "                        Premi un tasto per proseguire", -1}});
  // A screen printed to its last row: the prompt is still where the focus stands.
  EXPECT_EQ(display.focus(), (console::Focus{.kind = console::FocusKind::kQuestion,
                                             .row = 22,
                                             .column = 25,
                                             .label = "Premi un tasto per proseguire"}));
}

TEST_F(PreparationsTest, AMissingFileGivesBlankFieldsAndIsLeftEmpty) {
  // Item 13 is read from this file, so the view must cope without it. The other two stay in place.
  std::filesystem::remove("PRECOR1.DAT");
  ChooseItem(13);
  display.TypeText("x");  // leaves the record screen
  ASSERT_TRUE(RunView().script_exhausted);
  // The key that leaves the record has already brought the list back, so the blank fields are
  // looked for in earlier frames. Row 5 has the vegetable, 16 wide, and row 15 the second
  // preparation, 36 wide.
  EXPECT_TRUE(AnyFrameShows(5, 1, "           Verdura : " + std::string(16, ' ')));
  EXPECT_TRUE(AnyFrameShows(15, 1, "         Preparato : " + std::string(36, ' ')));
  EXPECT_TRUE(TextIsAt(screen(), 3, 29, "PREPARAZIONI PARTICOLARI"));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 6, 18, 0x63)) << "the bar is back on item 1";
  // Opening creates the file again, and showing its missing record writes nothing to it.
  EXPECT_EQ(std::filesystem::file_size("PRECOR1.DAT"), 0u);
  EXPECT_EQ(OpenPreparationFiles(), 0);
}

TEST_F(PreparationsTest, LeavingHoldsNoFile) {
  // The blank leaves the Notice and "M" leaves the list, so no record is opened on the way.
  display.TypeText(" M");
  ASSERT_TRUE(RunView().returned);
  EXPECT_EQ(OpenPreparationFiles(), 0);
}

}  // namespace
}  // namespace verdure::views
