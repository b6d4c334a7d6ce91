// SPDX-License-Identifier: GPL-3.0-or-later
// The list pages of the five catalogue views, in one table: each page as the keys from the
// view's start reach it (through its Notice where it has one), with its heading, items,
// instructions and frame where the screen has them, its colours, and the bar on its first
// item; and "m" or "M" there leaves the view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "views/view_test.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Key;
using keys::kPlus;
using keys::kSpace;
using test::AttributeIsAt;
using test::TextIsAt;

// A text and the place where it must start. The notice, the expected texts and the bar's position
// all use it.
struct ScreenText {
  int row, column;  // 1-based
  const char* text;
};

// Everything one list page must show. A view with several pages has an entry for each, which
// differ in the keys that lead there and in the texts.
struct ListPageCase {
  const char* name;
  void (*view)(console::Console&);
  const datafiles::FileLayout* file;
  // Typed from the start of the view. Empty when the view opens straight on the page being
  // checked.
  std::vector<Key> keys;
  // nullopt for a view whose first screen is already a list, in which case the check is skipped.
  std::optional<ScreenText> notice;  // on the first screen, before the list
  std::vector<ScreenText> texts;
  // In each entry this row lies outside the frame, for instance row 25 where the frame ends on row
  // 24. All 80 columns must have the colours, so the page is painted beyond its frame.
  int colours_row;  // a whole row in the page's colours
  console::Attribute colours;
  // The bar starts one column before the item's number: text at column 6, bar at column 5.
  ScreenText bar;  // where the first item's bar starts; its text: unused
  // Differs between pages of one view: 34 cells on the first page of ailments, 33 on the second.
  int bar_width;
  console::Attribute bar_colours;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListPageCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ListPageCase& c, std::ostream* out) {
  *out << c.name;
}

class ListPageTest : public test::ViewTest, public ::testing::WithParamInterface<ListPageCase> {};

TEST_P(ListPageTest, ShowsItsTextsColoursAndTheBarOnItsFirstItem) {
  const ListPageCase& c = GetParam();
  // The file is written in full, with the number of records its layout gives, so the page is
  // tested with its data in place.
  test::WriteFixtureFile(*c.file, c.file->record_count);
  const test::ViewRun run = test::RunViewWith(c.view, c.keys);
  // An exhausted script means that the view asked for another key after the last one, so it is
  // still open on the page to be checked. A view that had returned would leave nothing to compare.
  ASSERT_TRUE(run.end.script_exhausted) << "the view did not wait on the list";
  if (c.notice) {
    // Only the first frame can show the notice, because the key that leaves it brings up the list.
    EXPECT_TRUE(TextIsAt(run.frames.front(), c.notice->row, c.notice->column, c.notice->text));
  }
  for (const ScreenText& text : c.texts)
    EXPECT_TRUE(TextIsAt(run.screen, text.row, text.column, text.text));
  EXPECT_TRUE(AttributeIsAt(run.screen, c.colours_row, 1, 80, c.colours));
  EXPECT_TRUE(AttributeIsAt(run.screen, c.bar.row, c.bar.column, c.bar_width, c.bar_colours));
  // Looks one row below the bar at the same columns, which fails if the bar is more than one row
  // high.
  EXPECT_TRUE(AttributeIsAt(run.screen, c.bar.row + 1, c.bar.column, c.bar_width, c.colours))
      << "the second item is not highlighted";
}

TEST_P(ListPageTest, EitherMLeavesTheView) {
  const ListPageCase& c = GetParam();
  test::WriteFixtureFile(*c.file, c.file->record_count);
  // Leaving ends the view, so each letter needs a run of its own.
  for (const Key leave : {Key::Char('m'), Key::Char('M')}) {
    // A copy, because the case is shared and constant, and the second letter must not follow the
    // first.
    std::vector<Key> keys = c.keys;
    keys.push_back(leave);
    // Returned, not exhausted: the view has to end by itself on this key.
    EXPECT_TRUE(test::RunViewWith(c.view, keys).end.returned) << leave.character;
  }
}

// The items listed are mostly the ends of each column, which pins down how the list is split.
// Ailments has 14 rows in two columns: 1 to 14 on the left, 15 to 28 on the right, and page 2 goes
// on from 29. Texts ending in ║ are 36 characters from column 42, so they reach column 77 and must
// leave the frame at 78 intact. The lone brackets in Elements check the sixth row of each column,
// where a number at column 22 has its bracket at 24.
const ListPageCase kListPages[] = {
    {"Vegetables",
     VegetablesView,
     &datafiles::kVegetablesFile,
     {kSpace},  // any key leaves the Notice
     ScreenText{4, 24, "Un attimo, prima di cominciare..."},
     {{3, 35, "Elenco verdure"},
      {5, 6, " 1) Aglio"},
      {19, 6, "15) Cipolla"},
      {5, 34, "16) Cipollina"},
      {19, 34, "30) Patata"},
      {5, 59, "31) Peperone"},
      {19, 59, "45) Zucca"},
      {9, 6, " 5) Barbabietola rossa"},
      {21, 10, "Seleziona una verdura con le frecce o con la barra e conferma"},
      {22, 10, "con RETURN. Premi - M - per tornare al Menu Principale."},
      {2, 3, "╔"},
      {24, 3, "╚"}},
     1,
     0x1E,  // yellow on blue
     {5, 5, ""},
     24,
     0x61},
    {"Characteristics1",
     CharacteristicsView,
     &datafiles::kCharacteristicsFile,
     {},
     std::nullopt,
     {{4, 30, "Elenco  Caratteristiche"},
      {20, 7, "Seleziona una caratteristica con le frecce o con la barra e conferma"},
      {21, 7, "la scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"},
      {22, 7, "prossima pagina."},
      {6, 6, " 1) Antianemico"},
      {18, 6, "13) Cicatrizzante dell'ulcera"},
      {6, 42, "14) Decongestionante della milza"},
      {18, 42, "26) Drenante del sistema urinario"},
      {2, 3, "╔"},
      {24, 78, "╝"},
      {23, 3, "║"}},
     1,
     0x2E,  // yellow on green
     {6, 5, ""},
     31,
     0x62},
    {"Characteristics2",
     CharacteristicsView,
     &datafiles::kCharacteristicsFile,
     {kPlus},
     std::nullopt,
     {{4, 28, "Elenco  Caratteristiche (2)"},
      {20, 7, "Seleziona una caratteristica con le frecce o con la barra e conferma"},
      {21, 7, "la scelta con RETURN. Con - M - torni al Menu, con + ti sposti alla"},
      {22, 7, "pagina successiva e con - torni alla pagina precedente."},
      {6, 6, "27) Drenante del tubo digerente"},
      {10, 6, "31) Equilibratore  sistema nervoso"},
      {9, 42, "43) Regolat. delle funz. intestinali║"},
      {18, 42, "52) Rigenerat. sistema nervoso"},
      {2, 3, "╔"},
      {24, 78, "╝"},
      {23, 3, "║"}},
     1,
     0x2E,
     {6, 5, ""},
     36,
     0x62},
    {"Characteristics3",
     CharacteristicsView,
     &datafiles::kCharacteristicsFile,
     {kPlus, kPlus},
     std::nullopt,
     {{4, 28, "Elenco  Caratteristiche (3)"},
      {20, 7, "Seleziona una caratteristica con le frecce o con la barra e conferma"},
      {21, 7, "la scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"},
      {22, 7, "pagina precedente."},
      {6, 6, "53) Rigenerat. delle fibre nervose"},
      {8, 6, "55) Rinforz.delle immunità naturali"},
      {7, 42, "67) Stimolat. della secrez. gastrica║"},
      {18, 42, "78) Vitalizzante"},
      {2, 3, "╔"},
      {24, 78, "╝"},
      {23, 3, "║"}},
     1,
     0x2E,
     {6, 5, ""},
     36,
     0x62},
    {"Ailments1",
     AilmentsView,
     &datafiles::kAilmentsFile,
     {},
     std::nullopt,
     {{3, 30, "Elenco affezioni curate"},
      {20, 7, "Seleziona un'affezione con le frecce o con la barra e conferma la"},
      {21, 7, "scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"},
      {22, 7, "pagina successiva."},
      {5, 6, " 1) Acetonemia"},
      {6, 6, " 2) Acidità  del sangue"},
      {18, 6, "14) Calcoli urinari"},
      {5, 42, "15) Cancro (preventivo)"},
      {18, 42, "28) Diabete"},
      {1, 3, "╔"},
      {24, 3, "╚"},
      {23, 78, "║"}},
     25,
     0x5A,  // light green on magenta
     {5, 5, ""},
     34,
     0x25},
    {"Ailments2",
     AilmentsView,
     &datafiles::kAilmentsFile,
     {kPlus},
     std::nullopt,
     {{3, 30, "Elenco affezioni   (2)"},
      {20, 8, "Seleziona un'affezione con le frecce o con la barra e conferma la"},
      {21, 8, "scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"},
      {22, 8, "pagina precedente."},
      {5, 6, "29) Diarrea"},
      {18, 6, "42) Insufficienza epatica"},
      {5, 42, "43) Ipertensione"},
      {18, 42, "56) Ulcera gastrica"},
      {1, 3, "╔"},
      {24, 3, "╚"},
      {23, 78, "║"}},
     25,
     0x5A,
     {5, 5, ""},
     33,
     0x25},
    {"Preparations",
     PreparationsView,
     &datafiles::kPreparationsFile,
     {kSpace},
     ScreenText{3, 29, "PREPARATI  PARTICOLARI"},
     {{3, 29, "PREPARAZIONI PARTICOLARI"},
      {5, 7, " 1) Aglio"},
      {18, 7, "14) Fagiolini"},
      {5, 44, "15) Fava"},
      {18, 44, "28) Sedano"},
      {20, 7, "Seleziona un preparato con le frecce o con la barra. Conferma la"},
      {21, 7, "scelta con RETURN. Premi - M - per tornare al Menu Principale."},
      {1, 3, "╔"},
      {23, 78, "╝"}},
     24,
     0x3E,  // yellow on cyan
     {5, 6, ""},
     18,
     0x63},
    {"Elements",
     ElementsView,
     &datafiles::kElementsFile,
     {kSpace},
     ScreenText{4, 28, "Una doverosa precisazione"},
     {{4, 14, "Elenco dei principali  elementi contenuti nella verdura"},
      {7, 5, " 1) Allile"},
      {16, 5, "10) Fluoro"},
      {7, 22, "11) Fosforo"},
      {16, 22, "20) Nitrati"},
      {7, 42, "21) Pectina"},
      {16, 42, "30) Vitamina B1"},
      {7, 61, "31) Vitamina B2"},
      {16, 61, "40) Zolfo"},
      {19, 7, "Seleziona un elemento con le frecce o con la barra e conferma la"},
      {20, 7, "scelta con RETURN. Premi - M - per tornare al Menu Principale."},
      {12, 7, ")"},
      {12, 24, ")"},
      {12, 44, ")"},
      {12, 63, ")"},
      {2, 3, "╔"},
      {23, 3, "╚"}},
     1,
     0x4F,  // bright white on red, the Notice's colours
     {7, 4, ""},
     16,
     0x74},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// A new entry therefore needs a name without spaces, as in "Ailments1" and "Ailments2".
INSTANTIATE_TEST_SUITE_P(Views, ListPageTest, ::testing::ValuesIn(kListPages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace verdure::views
