// SPDX-License-Identifier: GPL-3.0-or-later
// Option 2: the Notice, the list of 45 vegetables and the record screen from VERDUR.DAT.
#include <gtest/gtest.h>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using datafiles::kVegetablesFile;
using testing::AttributeIsAt;
using testing::FixtureFieldOf;
using testing::TextIsAt;

constexpr console::Attribute kColours = 0x1E;  // yellow on blue
// Background 6 with foreground 1, so the bar shares no colour code with the 0x1E around it and the
// two cannot be mistaken for each other.
constexpr console::Attribute kBarColours = 0x61;
constexpr const char* kNoticeHeading = "Un attimo, prima di cominciare...";
// There is no blank after the first full stop; the text is compared cell by cell and also as the
// focus label.
constexpr const char* kMessage = "Numero di codice non valido.Inserire numero codice corretto.";

// The temporary directory inherited from ViewTest is new for each test, so a test that writes no
// fixture file starts without VERDUR.DAT.
class VegetablesTest : public testing::ViewTest {
 protected:
  // Keys must be typed before this call. The result tells a view that returned from one still
  // waiting when the keys ran out.
  testing::RunEnd RunView() {
    return Run([&] { VegetablesView(console); });
  }
  // Takes the screen as an argument so that earlier frames can be checked too, after the view has
  // moved on.
  bool NoticeShown(const console::ScreenModel& model) const {
    return TextIsAt(model, 4, 24, kNoticeHeading);
  }
};

TEST_F(VegetablesTest, TheNoticeComesFirstThenTheListInThreeColumns) {
  testing::WriteFixtureFile(kVegetablesFile, 45);
  display.TypeText(" ");  // any key leaves the Notice
  // The script runs out while the list waits for a key, so screen() below is the list and the
  // first frame is the Notice.
  ASSERT_TRUE(RunView().script_exhausted);
  ASSERT_TRUE(NoticeShown(display.frames().front()));
  struct Item {
    int row, column;
    const char* text;
  };
  // Each column holds 15 items from row 5 down: item n stands in row 5 + (n - 1) % 15, so item 5
  // is in row 9 and item 45 in row 19. The names cannot come from the file, whose fixture fields
  // read like "1.0~~|".
  const Item items[] = {
      {3, 35, "Elenco verdure"},
      {5, 6, " 1) Aglio"},
      {19, 6, "15) Cipolla"},
      {5, 34, "16) Cipollina"},
      {19, 34, "30) Patata"},
      {5, 59, "31) Peperone"},
      {19, 59, "45) Zucca"},
      {9, 6, " 5) Barbabietola rossa"},
      {21, 10, "Seleziona una verdura con le frecce o con la barra e conferma"},
      {22, 10, "con RETURN. Premi - M - per tornare al Menu Principale."},
  };
  for (const Item& item : items) EXPECT_TRUE(TextIsAt(screen(), item.row, item.column, item.text));
  EXPECT_TRUE(TextIsAt(screen(), 2, 3, "╔"));
  EXPECT_TRUE(TextIsAt(screen(), 24, 3, "╚"));
  // The bar begins one cell left of the item's text, column 5 against 6. Item 16, beside it in the
  // same row, must keep the ordinary colours.
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 24, kBarColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 33, 19, kColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 1, 1, 80, kColours));
}

TEST_F(VegetablesTest, RecordScreenOfItemSeven) {
  testing::WriteFixtureFile(kVegetablesFile, 45);
  display.TypeText(" ");
  // The bar starts on item 1, so six steps down reach item 7.
  TypeDown(6);
  display.TypeEach({keys::kReturn});
  ASSERT_TRUE(RunView().script_exhausted);
  // Records count from 1 and fields from 0: field 0 is the name in the heading, 1 to 13 fill the
  // rows below.
  const auto field = [](int index) { return FixtureFieldOf(kVegetablesFile, 7, index); };
  EXPECT_TRUE(
      TextIsAt(screen(), 2, 1, "    N.  :   7                        Verdura : " + field(0) + " "));
  // The number is right-aligned in columns 11 to 13. This check and the next repeat parts of the
  // whole row so that a failure tells which part moved.
  EXPECT_TRUE(TextIsAt(screen(), 2, 11, "  7"));
  EXPECT_TRUE(TextIsAt(screen(), 2, 48, field(0)));
  struct DetailRow {
    int row;
    const char* label;
    int field;
  };
  // A label stands only on the first row of its group; the rows that continue it have 22 blanks,
  // which keeps the fields aligned.
  const DetailRow rows[] = {
      {4, " Caratteristiche    : ", 1},   {5, "                      ", 2},
      {6, "                      ", 3},   {8, " Proprietà          : ", 4},
      {9, "                      ", 5},   {10, "                      ", 6},
      {12, " Elementi contenuti : ", 7},  {13, "                      ", 8},
      {15, " Affezioni curate   : ", 9},  {16, "                      ", 10},
      {18, " Modo di impiego    : ", 11}, {19, "                      ", 12},
      {21, " Organi interessati : ", 13},
  };
  // The three blanks complete the row, 22 + 55 + 3 = 80, so a field drawn too long or text left
  // behind it fails.
  for (const DetailRow& row : rows) {
    // 22 cells of label, the 55-cell field, the final blank: 78 cells, then nothing.
    EXPECT_TRUE(TextIsAt(screen(), row.row, 1, row.label + field(row.field) + "   "));
  }
  // These ten rows, the thirteen above, the heading and the prompt make up all 25 rows of the
  // screen.
  for (int row : {1, 3, 7, 11, 14, 17, 20, 22, 24, 25}) {
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  }
  EXPECT_TRUE(TextIsAt(screen(), 23, 25, " Premi un tasto per continuare."));
  EXPECT_TRUE(AttributeIsAt(screen(), 12, 1, 80, kColours));
  // The drawn prompt has a leading blank in column 25; the focus leaves it out and so starts at
  // column 26.
  EXPECT_EQ(display.focus(), (console::Focus{.kind = console::FocusKind::kQuestion,
                                             .row = 23,
                                             .column = 26,
                                             .label = "Premi un tasto per continuare."}));
}

TEST_F(VegetablesTest, ARecordBeyondTheEndGivesTheMessageThenTheNoticeThenTheList) {
  // The list still offers 45 items, so the last one has no record behind it.
  testing::WriteFixtureFile(kVegetablesFile, 44);
  display.TypeText(" ");
  // Up from item 1 wraps round to the last item.
  display.TypeEach({keys::kUp, keys::kReturn});  // item 45
  display.TypeText(" ");                         // leaves the Notice shown again
  ASSERT_TRUE(RunView().script_exhausted);
  const auto& frames = display.frames();
  // Guards the subtractions below, which are unsigned and would wrap on a short list. The last
  // three frames are the message, the Notice and the list.
  ASSERT_GE(frames.size(), 4u);
  const auto& message = frames[frames.size() - 3];
  EXPECT_TRUE(TextIsAt(message, 12, 12, kMessage)) << headless::Dump(message);
  EXPECT_EQ(
      display.focuses()[frames.size() - 3],
      (console::Focus{
          .kind = console::FocusKind::kQuestion, .row = 12, .column = 12, .label = kMessage}));
  EXPECT_EQ(display.pauses().size(), 1u);
  EXPECT_GE(display.pauses().front().count(), 1000);
  EXPECT_TRUE(NoticeShown(frames[frames.size() - 2]));
  EXPECT_TRUE(TextIsAt(screen(), 3, 35, "Elenco verdure"));
  // The bar is back on item 1 and no longer on item 45, the one chosen before the message.
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 24, kBarColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 19, 58, 19, kColours));
}

TEST_F(VegetablesTest, TheLastRecordOfAShortFileStillShows) {
  testing::WriteFixtureFile(kVegetablesFile, 44);
  display.TypeText(" ");
  // The first Up wraps to item 45, the second reaches 44, the last record the file holds.
  display.TypeEach({keys::kUp, keys::kUp, keys::kReturn});  // item 44
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 2, 11, " 44"));
  EXPECT_TRUE(TextIsAt(screen(), 2, 48, FixtureFieldOf(kVegetablesFile, 44, 0)));
  // The message comes with a pause, so no pause means the record was found.
  EXPECT_TRUE(display.pauses().empty());
}

TEST_F(VegetablesTest, ARecordScreenLeadsBackToTheListWithTheBarOnItemOne) {
  testing::WriteFixtureFile(kVegetablesFile, 45);
  display.TypeText(" ");
  // The same letter would leave the list, so the record screen must use it up and not pass it on.
  display.TypeEach({keys::kRight, keys::kReturn, console::Key::Char('m')});
  ASSERT_TRUE(RunView().script_exhausted) << "the key that left the record left the view too";
  EXPECT_TRUE(TextIsAt(screen(), 3, 35, "Elenco verdure"));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 24, kBarColours));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 33, 19, kColours));
}

TEST_F(VegetablesTest, AMissingFileGivesTheMessageForEveryItemAndIsLeftEmpty) {
  // The blank leaves the Notice, Return picks item 1 and brings the message, the next blank leaves
  // the Notice shown again, and m leaves the list.
  display.TypeText(" \r m");
  EXPECT_TRUE(RunView().returned);
  EXPECT_EQ(display.pauses().size(), 1u);
  // file_size throws when there is no file, so this also checks that the view created one.
  EXPECT_EQ(std::filesystem::file_size("VERDUR.DAT"), 0u);
}

TEST_F(VegetablesTest, LeavingAndEnteringAgainShowsTheNoticeAgain) {
  testing::WriteFixtureFile(kVegetablesFile, 45);
  display.TypeText(" x1M");  // letters other than M do nothing on the list
  ASSERT_TRUE(RunView().returned);
  display.TypeText(" ");
  ASSERT_TRUE(RunView().script_exhausted);
  // The second run waits twice, on the Notice and then on the list, so the Notice is the last
  // frame but one.
  EXPECT_TRUE(NoticeShown(display.frames()[display.frames().size() - 2]));
}

}  // namespace
}  // namespace verdure::views
