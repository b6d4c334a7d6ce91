// SPDX-License-Identifier: GPL-3.0-or-later
// Option 4: two list pages of ailments and the record screen from AFFEVER.DAT.
#include <gtest/gtest.h>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using datafiles::kAilmentsFile;
using test::AttributeIsAt;
using test::FixtureFieldOf;
using test::TextIsAt;

// An attribute byte holds the background in its high digit and the foreground in its low one. The
// bar swaps the two and drops the brightness bit: 0x5A has background 5 and foreground A, A
// without that bit is 2, so the bar is 0x25.
constexpr console::Attribute kColours = 0x5A;  // light green on magenta
constexpr console::Attribute kBarColours = 0x25;

class AilmentsTest : public test::ViewTest {
 protected:
  // One record for each item of both pages, 28 a page, so a blank field can only come from a test
  // that rewrites the file.
  void SetUp() override { test::WriteFixtureFile(kAilmentsFile, 56); }
  test::RunEnd RunView() {
    return Run([&] { AilmentsView(console); });
  }
};

TEST_F(AilmentsTest, RecordScreenShowsTheFieldsAtTheirColumns) {
  struct Case {
    std::vector<console::Key> keys;
    int item;
    const char* number;
  };
  using namespace keys;
  // The bar starts on item 1, so four Downs reach 5. Plus opens page 2 on item 29, and Up from
  // there wraps to that page's last item, 56. The number is right-aligned in three columns.
  const Case cases[] = {{{kDown, kDown, kDown, kDown, kReturn}, 5, "  5"},
                        {{kPlus, kReturn}, 29, " 29"},
                        {{kPlus, kUp, kReturn}, 56, " 56"}};
  for (const Case& c : cases) {
    const test::ViewRun run = test::RunViewWith(AilmentsView, c.keys);
    ASSERT_TRUE(run.end.script_exhausted);
    const console::ScreenModel& model = run.screen;
    // The label takes columns 1-10 and the number 11-13, which puts the name at column 39.
    EXPECT_TRUE(TextIsAt(model, 3, 1,
                         std::string("    N. :  ") + c.number + "             Affezione : " +
                             FixtureFieldOf(kAilmentsFile, c.item, 0) + " "));
    EXPECT_TRUE(
        TextIsAt(model, 6, 1,
                 "    Per la sua cura o per la prevenzione è indicata la seguente verdura  : "));
    // Every other row: field 1 is on row 9 and field 6 on row 19.
    for (int field = 1; field <= 6; ++field) {
      EXPECT_TRUE(TextIsAt(model, 7 + 2 * field, 1,
                           "       " + FixtureFieldOf(kAilmentsFile, c.item, field) + " "));
    }
    EXPECT_TRUE(
        TextIsAt(model, 22, 1,
                 "                          Premi un tasto per proseguire                    "));
    EXPECT_TRUE(AttributeIsAt(model, 1, 1, 80, kColours));
  }
}

TEST_F(AilmentsTest, PagingBothWaysStartsEachPageOnItsFirstItem) {
  // The Down matters: it moves the bar off the first item of page 2, so a position carried over to
  // page 1 would show up as a bar on row 6.
  display.TypeEach({console::Key::Char('-'), console::Key::Char('+'), keys::kDown,
                    console::Key::Char('+'), console::Key::Char('-')});
  ASSERT_TRUE(RunView().script_exhausted);
  // "-" on page 1 and "+" on page 2 drew nothing; "-" brought page 1 back, bar on item 1.
  const auto& frames = display.frames();
  ASSERT_EQ(frames.size(), 4u);  // page 1, page 2, the bar moved, page 1
  EXPECT_TRUE(TextIsAt(frames[1], 3, 30, "Elenco affezioni   (2)"));
  EXPECT_TRUE(AttributeIsAt(frames[1], 5, 5, 33, kBarColours));
  EXPECT_TRUE(TextIsAt(screen(), 3, 30, "Elenco affezioni curate"));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 34, kBarColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 6, 5, 34, kColours));
}

TEST_F(AilmentsTest, ARecordFromPageTwoLeadsBackToPageOne) {
  display.TypeText("+\r-");  // "-" leaves the record screen and is not seen by page 1
  ASSERT_TRUE(RunView().script_exhausted);
  // By the end of the run the list has replaced the record screen, so the record is looked for in
  // the earlier frames.
  EXPECT_TRUE(AnyFrameShows(3, 1, "    N. :   29"));
  EXPECT_TRUE(TextIsAt(screen(), 3, 30, "Elenco affezioni curate"));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 34, kBarColours));
}

TEST_F(AilmentsTest, AShortFileShowsBlankFieldsBeyondItsEnd) {
  // Replaces the 56 records with 3, so item 29 can still be chosen but lies past the end of the
  // file.
  test::WriteFixtureFile(kAilmentsFile, 3);
  display.TypeText("+\r");
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(
      TextIsAt(screen(), 3, 1, "    N. :   29             Affezione : " + std::string(36, ' ')));
  // Row 9 is where field 1 would be printed.
  EXPECT_TRUE(TextIsAt(screen(), 9, 1, std::string(33, ' ')));
}

}  // namespace
}  // namespace verdure::views
