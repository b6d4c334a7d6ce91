// SPDX-License-Identifier: GPL-3.0-or-later
// Option 6: the Notice, the list of 40 in four columns and the record screen from
// CAREVER.DAT, all in the Notice's bright white on red.
#include <gtest/gtest.h>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using datafiles::kElementsFile;
using test::AttributeIsAt;
using test::FixtureFieldOf;
using test::TextIsAt;

// Background 4 with foreground F. The bar swaps them, and F without its brightness bit is 7, which
// gives 0x74.
constexpr console::Attribute kColours = 0x4F;  // bright white on red
constexpr console::Attribute kBarColours = 0x74;
constexpr const char* kMessage = " Codice errato.Inserire codice corretto";

class ElementsTest : public test::ViewTest {
 protected:
  test::RunEnd RunView() {
    return Run([&] { ElementsView(console); });
  }
};

TEST_F(ElementsTest, RecordScreenOfItemSeven) {
  test::WriteFixtureFile(kElementsFile, 40);
  display.TypeText(" ");
  // Six steps from item 1 reach item 7.
  TypeDown(6);
  display.TypeEach({keys::kReturn});
  ASSERT_TRUE(RunView().script_exhausted);
  const auto field = [](int index) { return FixtureFieldOf(kElementsFile, 7, index); };
  // As wide as " Caratteristiche: ", so the continuation lines start at column 19, right under the
  // text of the first one.
  const std::string continuation(18, ' ');
  EXPECT_TRUE(TextIsAt(screen(), 3, 1, " N. :    7                Elemento :  " + field(0) + "  "));
  EXPECT_TRUE(TextIsAt(screen(), 3, 8, "  7"));
  EXPECT_TRUE(TextIsAt(screen(), 6, 1, " Caratteristiche: " + field(1) + " "));
  for (int row = 7; row <= 9; ++row) {
    // Row 7 shows field 2 and row 9 shows field 4.
    EXPECT_TRUE(TextIsAt(screen(), row, 1, continuation + field(row - 5) + " "));
  }
  EXPECT_TRUE(TextIsAt(screen(), 12, 1, " " + field(5) + "  "));  // columns 2-78, blank at 79
  EXPECT_TRUE(TextIsAt(screen(), 13, 1, continuation + field(6) + " "));
  EXPECT_TRUE(TextIsAt(screen(), 14, 1, continuation + field(7) + " "));
  EXPECT_TRUE(
      TextIsAt(screen(), 16, 1, " E' contenuto nella seguente verdura : " + field(8) + " "));
  EXPECT_TRUE(TextIsAt(screen(), 17, 1, continuation + field(9) + " "));
  EXPECT_TRUE(TextIsAt(screen(), 21, 1, "                         Premi un tasto per proseguire."));
  EXPECT_TRUE(AttributeIsAt(screen(), 16, 1, 80, kColours));
}

TEST_F(ElementsTest, ARecordBeyondTheEndGivesTheMessageAndTheListWithoutTheNotice) {
  // One record short of the list, so item 40 is the only one without a record.
  test::WriteFixtureFile(kElementsFile, 39);
  display.TypeText(" ");
  // Up on the first item wraps to the last, item 40.
  display.TypeEach({keys::kUp, keys::kReturn});  // item 40
  ASSERT_TRUE(RunView().script_exhausted);
  const auto& frames = display.frames();
  // Guards the index below: with a single frame, size() - 2 would wrap to a huge number.
  ASSERT_GE(frames.size(), 2u);
  // The message is the last frame but one, since the list is drawn again after it.
  EXPECT_TRUE(TextIsAt(frames[frames.size() - 2], 15, 20, kMessage));
  EXPECT_EQ(display.pauses().size(), 1u);
  EXPECT_TRUE(TextIsAt(screen(), 4, 14, "Elenco dei principali"));
  EXPECT_TRUE(AttributeIsAt(screen(), 7, 4, 16, kBarColours));
  // Item 40's place is back in the page's colours, so the bar has moved from it to item 1.
  EXPECT_TRUE(AttributeIsAt(screen(), 16, 60, 17, kColours));
}

TEST_F(ElementsTest, AKeyTypedDuringTheMessageIsTheFirstKeyTheListSees) {
  test::WriteFixtureFile(kElementsFile, 39);
  display.TypeText(" ");
  display.TypeEach({keys::kUp});
  // Both keys go in as one batch, so "m" is already waiting while the message is shown. TypeEach
  // would hand them over one at a time.
  display.Type({keys::kReturn, console::Key::Char('m')});  // "m" typed before the message
  // The view returns only if the list receives the "m". Had the message swallowed it, the list
  // would still be waiting for a key when the script ran out.
  EXPECT_TRUE(RunView().returned);
  EXPECT_EQ(display.pauses().size(), 1u);
}

TEST_F(ElementsTest, TheLastRecordOfAWholeFileShows) {
  // The other side of the boundary: with 40 records item 40 exists, and neither the message nor
  // its pause may appear.
  test::WriteFixtureFile(kElementsFile, 40);
  display.TypeText(" ");
  // The first Return opens the record and the second leaves it. If the second one reached the
  // list, it would open a record again.
  display.TypeEach({keys::kUp, keys::kReturn, keys::kReturn});
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(AnyFrameShows(3, 8, " 40"));
  EXPECT_TRUE(display.pauses().empty());
  EXPECT_TRUE(TextIsAt(screen(), 4, 14, "Elenco dei principali")) << "the key went to the record";
}

}  // namespace
}  // namespace verdure::views
