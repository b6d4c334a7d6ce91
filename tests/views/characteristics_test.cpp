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

constexpr console::Attribute kListColours = 0x2E;  // yellow on green
constexpr console::Attribute kBarColours = 0x62;

class CharacteristicsTest : public test::ViewTest {
 protected:
  void SetUp() override { test::WriteFixtureFile(kCharacteristicsFile, 78); }
  test::RunEnd RunView() {
    return Run([&] { CharacteristicsView(console); });
  }
  // The bar on the page's first item: column 5 of row 6, 31 cells on page 1, 36 on 2-3.
  bool BarOnFirstItem(int width) const {
    return AttributeIsAt(screen(), 6, 5, width, kBarColours) &&
           AttributeIsAt(screen(), 7, 5, width, kListColours);
  }
};

TEST_F(CharacteristicsTest, EachPageHasItsHeadingInstructionsAndItems) {
  struct Item {
    int row, column;
    const char* text;
  };
  struct Page {
    const char* keys;
    Item heading;
    const char* lines[3];
    std::vector<Item> items;
  };
  const Page pages[] = {
      {"",
       {4, 30, "Elenco  Caratteristiche"},
       {"Seleziona una caratteristica con le frecce o con la barra e conferma",
        "la scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla", "prossima pagina."},
       {{6, 6, " 1) Antianemico"},
        {18, 6, "13) Cicatrizzante dell'ulcera"},
        {6, 42, "14) Decongestionante della milza"},
        {18, 42, "26) Drenante del sistema urinario"}}},
      {"+",
       {4, 28, "Elenco  Caratteristiche (2)"},
       {"Seleziona una caratteristica con le frecce o con la barra e conferma",
        "la scelta con RETURN. Con - M - torni al Menu, con + ti sposti alla",
        "pagina successiva e con - torni alla pagina precedente."},
       {{6, 6, "27) Drenante del tubo digerente"},
        {10, 6, "31) Equilibratore  sistema nervoso"},
        {9, 42, "43) Regolat. delle funz. intestinali║"},
        {18, 42, "52) Rigenerat. sistema nervoso"}}},
      {"++",
       {4, 28, "Elenco  Caratteristiche (3)"},
       {"Seleziona una caratteristica con le frecce o con la barra e conferma",
        "la scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla",
        "pagina precedente."},
       {{6, 6, "53) Rigenerat. delle fibre nervose"},
        {8, 6, "55) Rinforz.delle immunità naturali"},
        {7, 42, "67) Stimolat. della secrez. gastrica║"},
        {18, 42, "78) Vitalizzante"}}},
  };
  for (const Page& page : pages) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeText(page.keys);
    ASSERT_TRUE(test::RunScript([&] { CharacteristicsView(local_console); }).script_exhausted);
    const auto& model = local_console.model();
    EXPECT_TRUE(TextIsAt(model, page.heading.row, page.heading.column, page.heading.text));
    for (int line = 0; line < 3; ++line) {
      EXPECT_TRUE(TextIsAt(model, 20 + line, 7, page.lines[line]));
    }
    for (const Item& item : page.items)
      EXPECT_TRUE(TextIsAt(model, item.row, item.column, item.text));
    EXPECT_TRUE(TextIsAt(model, 2, 3, "╔"));
    EXPECT_TRUE(TextIsAt(model, 24, 78, "╝"));
    EXPECT_TRUE(TextIsAt(model, 23, 3, "║"));
    EXPECT_TRUE(AttributeIsAt(model, 1, 1, 80, kListColours));
    EXPECT_TRUE(AttributeIsAt(model, 6, 5, page.keys[0] ? 36 : 31, kBarColours));
  }
}

TEST_F(CharacteristicsTest, RecordScreenShowsTheFieldsAtTheirColumns) {
  struct Case {
    std::vector<console::Key> keys;
    int item;
    const char* number;
  };
  const Case cases[] = {
      {{keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
        keys::kReturn},
       7,
       " 7"},
      {{console::Key::Char('+'), console::Key::Char('+'), keys::kReturn}, 53, "53"},
  };
  for (const Case& c : cases) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    for (const console::Key key : c.keys) local_display.TypeEach({key});
    ASSERT_TRUE(test::RunScript([&] { CharacteristicsView(local_console); }).script_exhausted);
    const auto& model = local_console.model();
    EXPECT_TRUE(TextIsAt(model, 3, 1,
                         std::string("  N. : ") + c.number + " * Caratteristica : " +
                             FixtureFieldOf(kCharacteristicsFile, c.item, 0) + " "));
    EXPECT_TRUE(TextIsAt(model, 6, 1,
                         "            Caratteristica relativa alle seguenti verdure        : "));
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
  EXPECT_EQ(display.frames().size(), 1u);
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));

  headless::HeadlessDisplay local_display;
  console::Console local_console(local_display);
  local_display.TypeText("+++");
  ASSERT_TRUE(test::RunScript([&] { CharacteristicsView(local_console); }).script_exhausted);
  EXPECT_EQ(local_display.frames().size(), 3u) << "the third + on page 3 changed the screen";
  EXPECT_TRUE(TextIsAt(local_console.model(), 4, 28, "Elenco  Caratteristiche (3)"));
}

TEST_F(CharacteristicsTest, PreviousPageShowsPageOneWithTheBarOnItemOne) {
  display.TypeEach({console::Key::Char('+'), keys::kDown, keys::kDown, console::Key::Char('-')});
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));
  EXPECT_TRUE(BarOnFirstItem(31));
}

TEST_F(CharacteristicsTest, ARecordScreenLeadsBackToPageOneAndItsKeyIsConsumed) {
  display.TypeText("++\r+");  // "+" leaves the record screen and must not turn the page
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(AnyFrameShows(3, 1, "  N. : 53 * Caratteristica : "));
  EXPECT_TRUE(TextIsAt(screen(), 4, 30, "Elenco  Caratteristiche "));
  EXPECT_TRUE(BarOnFirstItem(31));
}

TEST_F(CharacteristicsTest, LeavingFromAnyPageReturns) {
  for (const char* keys : {"m", "+M", "++m"}) {
    headless::HeadlessDisplay local_display;
    console::Console local_console(local_display);
    local_display.TypeText(keys);
    EXPECT_TRUE(test::RunScript([&] { CharacteristicsView(local_console); }).returned) << keys;
  }
}

TEST_F(CharacteristicsTest, AMissingFileIsCreatedEmptyAndShowsBlankFields) {
  std::filesystem::remove("CARAVER.DAT");
  display.TypeText("\r");
  ASSERT_TRUE(RunView().script_exhausted);
  EXPECT_TRUE(TextIsAt(screen(), 3, 1, "  N. :  1 * Caratteristica : " + std::string(41, ' ')));
  EXPECT_TRUE(TextIsAt(screen(), 10, 1, std::string(33, ' ')));
  EXPECT_EQ(std::filesystem::file_size("CARAVER.DAT"), 0u);
}

}  // namespace
}  // namespace verdure::views
