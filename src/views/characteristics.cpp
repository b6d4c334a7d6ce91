// SPDX-License-Identifier: GPL-3.0-or-later
// Option 3: the 78 characteristics on three pages, each with up to five vegetables that
// have it, from CARAVER.DAT.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/record_labels.hpp"
#include "views/catalogue.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

// Shared by all three pages, whose row 21 goes on with "la scelta". With 68 characters from column
// 7 it ends in column 74, so there is little room for a longer wording.
constexpr std::string_view kChooseLine =
    "Seleziona una caratteristica con le frecce o con la barra e conferma"_cp437;

constexpr PageText kPage1Texts[] = {
    {.row = 4, .column = 30, .text = "Elenco  Caratteristiche"_cp437},
    {.row = 20, .column = 7, .text = kChooseLine},
    {.row = 21,
     .column = 7,
     .text = "la scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"_cp437},
    {.row = 22, .column = 7, .text = "prossima pagina."_cp437},
};
// The middle page is the one that names both keys, "+" and "-". The keys named in each text have
// to agree with the moves its layout allows, since the selector works from the layout and does not
// read the text.
constexpr PageText kPage2Texts[] = {
    {.row = 4, .column = 28, .text = "Elenco  Caratteristiche (2)"_cp437},
    {.row = 20, .column = 7, .text = kChooseLine},
    {.row = 21,
     .column = 7,
     .text = "la scelta con RETURN. Con - M - torni al Menu, con + ti sposti alla"_cp437},
    {.row = 22,
     .column = 7,
     .text = "pagina successiva e con - torni alla pagina precedente."_cp437},
};
constexpr PageText kPage3Texts[] = {
    {.row = 4, .column = 28, .text = "Elenco  Caratteristiche (3)"_cp437},
    {.row = 20, .column = 7, .text = kChooseLine},
    {.row = 21,
     .column = 7,
     .text = "la scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"_cp437},
    {.row = 22, .column = 7, .text = "pagina precedente."_cp437},
};

// The order matters: BrowseList starts at the first entry and goes one entry forward or back. Each
// entry pairs a layout with its own texts, so a page added in the middle also needs the
// instructions of its neighbours checked.
constexpr ListPage kPages[] = {
    {.layout = &selector::kCharacteristics1List,
     .frame_top = 2,
     .frame_bottom = 24,
     .texts = kPage1Texts},
    {.layout = &selector::kCharacteristics2List,
     .frame_top = 2,
     .frame_bottom = 24,
     .texts = kPage2Texts},
    {.layout = &selector::kCharacteristics3List,
     .frame_top = 2,
     .frame_bottom = 24,
     .texts = kPage3Texts},
};

constexpr std::string_view kVegetableLine = "            & "_cp437;
// Two digits are enough for 78 items. The number comes before the name, in the order
// ShowRecordScreen fills the format.
constexpr LabelledFormat kNameRow("  N. : ## * ", datafiles::labels::kCharacteristic, 0, " : & ");
// The leading blanks match those of kVegetableLine, so the label and the names below it start in
// the same column, 13. Change both together.
constexpr LabelledFormat kVegetablesRow("            ",
                                        datafiles::labels::kCharacteristicVegetables, 0,
                                        "        : ");

// Fields 1 to 5 are the vegetables, on the even rows 10 to 18. After row 18 its line end brings
// the count to 19, and three more line ends reach the prompt on row 22. An entry without a field,
// such as row 6, is printed as plain text.
constexpr RecordLine kRecordScreen[] = {
    {.row = 3, .column = 1, .format = kNameRow.view(), .item_number = true, .field = 0},
    {.row = 6, .column = 1, .format = kVegetablesRow.view()},
    {.row = 10, .column = 1, .format = kVegetableLine, .field = 1},
    {.row = 12, .column = 1, .format = kVegetableLine, .field = 2},
    {.row = 14, .column = 1, .format = kVegetableLine, .field = 3},
    {.row = 16, .column = 1, .format = kVegetableLine, .field = 4},
    {.row = 18, .column = 1, .format = kVegetableLine, .field = 5},
    {.row = 22,
     .column = 1,
     .format = "                          Premi un tasto per proseguire                    "_cp437},
};

}  // namespace

void CharacteristicsView(Console& console) {
  // Set before the clear, so that the screen is already blanked in yellow on green. Nothing later
  // in this view sets colours again: the list pages and record screens rely on these.
  console.SetColours(console::kYellow, console::kGreen);
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, datafiles::kCharacteristicsFile);
  // A record missing from the file still gets its screen, with blank names, so the call returns
  // only when the user leaves and its result needs no look.
  BrowseRecords(console, file, kPages, datafiles::kCharacteristicNames, kRecordScreen,
                MissingRecords::kShowBlank);
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
