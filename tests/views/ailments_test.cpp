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

constexpr console::Attribute kColours = 0x5A;  // light green on magenta
constexpr console::Attribute kBarColours = 0x25;

class AilmentsTest : public test::ViewTest {
 protected:
  void SetUp() override { test::WriteFixtureFile(kAilmentsFile, 56); }
  test::RunEnd RunView() {
    return Run([&] { AilmentsView(console); });
  }
};

TEST_F(AilmentsTest, BothPagesHaveTheirHeadingInstructionsAndItems) {
  struct Item {
    int row, column;
    const char* text;
  };
  struct Page {
    const char* keys;
    int text_column;
    std::vector<Item> texts;
  };
  const Page pages[] = {
      {"",
       7,
       {{3, 30, "Elenco affezioni curate"},
        {20, 7, "Seleziona un'affezione con le frecce o con la barra e conferma la"},
        {21, 7, "scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"},
        {22, 7, "pagina successiva."},
        {5, 6, " 1) Acetonemia"},
        {6, 6, " 2) Acidità  del sangue"},
        {18, 6, "14) Calcoli urinari"},
        {5, 42, "15) Cancro (preventivo)"},
        {18, 42, "28) Diabete"}}},
      {"+",
       8,
       {{3, 30, "Elenco affezioni   (2)"},
        {20, 8, "Seleziona un'affezione con le frecce o con la barra e conferma la"},
        {21, 8, "scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"},
        {22, 8, "pagina precedente."},
        {5, 6, "29) Diarrea"},
        {18, 6, "42) Insufficienza epatica"},
        {5, 42, "43) Ipertensione"},
        {18, 42, "56) Ulcera gastrica"}}},
  };
  for (const Page& page : pages) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeText(page.keys);
    ASSERT_TRUE(test::RunScript([&] { AilmentsView(local_console); }).script_exhausted);
    const auto& model = local_console.model();
    for (const Item& item : page.texts)
      EXPECT_TRUE(TextIsAt(model, item.row, item.column, item.text));
    EXPECT_TRUE(TextIsAt(model, 1, 3, "╔"));
    EXPECT_TRUE(TextIsAt(model, 24, 3, "╚"));
    EXPECT_TRUE(TextIsAt(model, 23, 78, "║"));
    EXPECT_TRUE(AttributeIsAt(model, 25, 1, 80, kColours));
    EXPECT_TRUE(AttributeIsAt(model, 5, 5, page.keys[0] ? 33 : 34, kBarColours));
  }
}

TEST_F(AilmentsTest, RecordScreenShowsTheFieldsAtTheirColumns) {
  struct Case {
    const char* keys;  // "+" turns the page; "d" stands for Down
    int item;
    const char* number;
  };
  const Case cases[] = {{"dddd\r", 5, "  5"}, {"+\r", 29, " 29"}, {"+u\r", 56, " 56"}};
  for (const Case& c : cases) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    for (const char* key = c.keys; *key; ++key) {
      if (*key == 'd') {
        local_display.TypeEach({keys::kDown});
      } else if (*key == 'u') {
        local_display.TypeEach({keys::kUp});
      } else {
        local_display.TypeEach({console::Key::Char(static_cast<std::uint8_t>(*key))});
      }
    }
    ASSERT_TRUE(test::RunScript([&] { AilmentsView(local_console); }).script_exhausted);
    const auto& model = local_console.model();
    EXPECT_TRUE(TextIsAt(model, 3, 1,
                         std::string("    N. :  ") + c.number + "             Affezione : " +
                             FixtureFieldOf(kAilmentsFile, c.item, 0) + " "));
    EXPECT_TRUE(
        TextIsAt(model, 6, 1,
                 "    Per la sua cura o per la prevenzione è indicata la seguente verdura  : "));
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
  EXPECT_TRUE(AnyFrameShows(3, 1, "    N. :   29"));
  EXPECT_TRUE(TextIsAt(screen(), 3, 30, "Elenco affezioni curate"));
  EXPECT_TRUE(AttributeIsAt(screen(), 5, 5, 34, kBarColours));
}

TEST_F(AilmentsTest, AShortFileShowsBlankFieldsBeyondItsEnd) {
  test::WriteFixtureFile(kAilmentsFile, 3);
  display.TypeText("+\r");
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(
      TextIsAt(screen(), 3, 1, "    N. :   29             Affezione : " + std::string(36, ' ')));
  EXPECT_TRUE(TextIsAt(screen(), 9, 1, std::string(33, ' ')));
}

TEST_F(AilmentsTest, LeavingFromEitherPageReturns) {
  for (const char* keys : {"M", "+m"}) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeText(keys);
    EXPECT_TRUE(test::RunScript([&] { AilmentsView(local_console); }).returned) << keys;
  }
}

}  // namespace
}  // namespace verdure::views
