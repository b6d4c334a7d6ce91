// SPDX-License-Identifier: GPL-3.0-or-later
// Option 3: three list pages of characteristics and the record screen from CARAVER.DAT.
#include <gtest/gtest.h>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using datafiles::kCharacteristicsFile;
using test::AttributeIsAt;
using test::FixtureFieldOf;
using test::TextIsAt;

// Background 2 with foreground E. The bar below is the same pair swapped, with E reduced to 6 by
// dropping its brightness bit.
constexpr console::Attribute kListColours = 0x2E;  // yellow on green
constexpr console::Attribute kBarColours = 0x62;

class CharacteristicsTest : public test::ViewTest {
 protected:
  // Three pages of 26 items, starting at 1, 27 and 53, with a record for each item.
  void SetUp() override { test::WriteFixtureFile(kCharacteristicsFile, 78); }
  test::RunEnd RunView() {
    return Run([&] { CharacteristicsView(console); });
  }
  // The bar on the page's first item: column 5 of row 6, 31 cells on page 1, 36 on 2-3.
  bool BarOnFirstItem(int width) const {
    // The row below must be in the list's colours too. Otherwise a bar drawn over two items, or a
    // page painted wholly in the bar's colours, would pass.
    return AttributeIsAt(screen(), 6, 5, width, kBarColours) &&
           AttributeIsAt(screen(), 7, 5, width, kListColours);
  }
};

TEST_F(CharacteristicsTest, RecordScreenShowsTheFieldsAtTheirColumns) {
  struct Case {
    std::vector<console::Key> keys;
    int item;
    const char* number;
  };
  // Six Downs from item 1 reach item 7, and two pluses reach page 3, whose first item is 53. The
  // number has two columns here.
  const Case cases[] = {
      {{keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
        keys::kReturn},
       7,
       " 7"},
      {{console::Key::Char('+'), console::Key::Char('+'), keys::kReturn}, 53, "53"},
  };
  for (const Case& c : cases) {
    const test::ViewRun run = test::RunViewWith(CharacteristicsView, c.keys);
    ASSERT_TRUE(run.end.script_exhausted);
    const console::ScreenModel& model = run.screen;
    // Seven columns of label, two of number and twenty of the second label put the name at column
    // 30.
    EXPECT_TRUE(TextIsAt(model, 3, 1,
                         std::string("  N. : ") + c.number + " * Caratteristica : " +
                             FixtureFieldOf(kCharacteristicsFile, c.item, 0) + " "));
    EXPECT_TRUE(TextIsAt(model, 6, 1,
                         "            Caratteristica relativa alle seguenti verdure        : "));
    // Field 1 is on row 10 and field 5 on row 18, with an empty row between neighbours.
    for (int field = 1; field <= 5; ++field) {
      EXPECT_TRUE(
          TextIsAt(model, 8 + 2 * field, 1,
                   "            " + FixtureFieldOf(kCharacteristicsFile, c.item, field) + " "));
    }
    EXPECT_TRUE(
        TextIsAt(model, 22, 1,
                 "                          Premi un tasto per proseguire                    "));
    EXPECT_TRUE(AttributeIsAt(model, 1, 1, 80, kListColours));
  }
}

TEST_F(CharacteristicsTest, PageKeysWithoutAPageDoNothing) {
  display.TypeText("-");  // on page 1
  ASSERT_TRUE(RunView().script_exhausted);
  // The single frame is the list's first drawing; the ignored key added none.
  EXPECT_EQ(display.frames().size(), 1u);
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));

  // The three frames are pages 1, 2 and 3. A third plus that redrew page 3 or wrapped round to
  // page 1 would add a fourth.
  const test::ViewRun run =
      test::RunViewWith(CharacteristicsView, {keys::kPlus, keys::kPlus, keys::kPlus});
  ASSERT_TRUE(run.end.script_exhausted);
  EXPECT_EQ(run.frames.size(), 3u) << "the third + on page 3 changed the screen";
  EXPECT_TRUE(TextIsAt(run.screen, 4, 28, "Elenco  Caratteristiche (3)"));
}

TEST_F(CharacteristicsTest, PreviousPageShowsPageOneWithTheBarOnItemOne) {
  // The two Downs leave the bar on the third row of page 2, so a bar found on item 1 afterwards
  // was put there by the page change.
  display.TypeEach({console::Key::Char('+'), keys::kDown, keys::kDown, console::Key::Char('-')});
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));
  EXPECT_TRUE(BarOnFirstItem(31));
}

TEST_F(CharacteristicsTest, ARecordScreenLeadsBackToPageOneAndItsKeyIsConsumed) {
  // The first two pluses reach page 3 and Return opens item 53. If the last plus were passed on to
  // the list, page 2 would be showing, with its heading at column 28 instead of 30.
  display.TypeText("++\r+");  // "+" leaves the record screen and must not turn the page
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(AnyFrameShows(3, 1, "  N. : 53 * Caratteristica : "));
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));
  EXPECT_TRUE(BarOnFirstItem(31));
}

TEST_F(CharacteristicsTest, AMissingFileIsCreatedEmptyAndShowsBlankFields) {
  // Undoes what SetUp wrote, so the view starts without its file.
  std::filesystem::remove("CARAVER.DAT");
  display.TypeText("\r");
  ASSERT_TRUE(RunView().script_exhausted);
  // The 41 blanks stand where the characteristic's name is printed.
  EXPECT_TRUE(TextIsAt(screen(), 3, 1, "  N. :  1 * Caratteristica : " + std::string(41, ' ')));
  EXPECT_TRUE(TextIsAt(screen(), 10, 1, std::string(33, ' ')));
  // Opening the file creates it, but showing a record must not write to it: blank fields on the
  // screen leave it at zero bytes.
  EXPECT_EQ(std::filesystem::file_size("CARAVER.DAT"), 0u);
}

}  // namespace
}  // namespace verdure::views
