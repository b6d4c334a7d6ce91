// SPDX-License-Identifier: GPL-3.0-or-later
// Option 4: the 56 ailments on two pages, each with up to six vegetables indicated for
// it, from AFFEVER.DAT.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/record_labels.hpp"
#include "views/catalogue.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

// Both pages print this half sentence on row 20 and finish it on row 21, where each page's own
// text starts with "scelta". A change here must still read on into both continuations. At 65
// characters it ends in column 71 on page 1 and in column 72 on page 2, which starts one column
// further right.
constexpr std::string_view kChooseLine =
    "Seleziona un'affezione con le frecce o con la barra e conferma la"_cp437;

constexpr PageText kPage1Texts[] = {
    {.row = 3, .column = 30, .text = "Elenco affezioni curate"_cp437},
    {.row = 20, .column = 7, .text = kChooseLine},
    {.row = 21,
     .column = 7,
     .text = "scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"_cp437},
    {.row = 22, .column = 7, .text = "pagina successiva."_cp437},
};
constexpr PageText kPage2Texts[] = {
    {.row = 3, .column = 30, .text = "Elenco affezioni   (2)"_cp437},
    {.row = 20, .column = 8, .text = kChooseLine},
    {.row = 21,
     .column = 8,
     .text = "scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"_cp437},
    {.row = 22, .column = 8, .text = "pagina precedente."_cp437},
};

// BrowseList moves through this array by one index at a time, so the order here is the order in
// which "+" and "-" walk the list.
constexpr ListPage kPages[] = {
    {.layout = &selector::kAilments1List, .frame_top = 1, .frame_bottom = 24, .texts = kPage1Texts},
    {.layout = &selector::kAilments2List, .frame_top = 1, .frame_bottom = 24, .texts = kPage2Texts},
};

// The seven blanks put the vegetable's name in column 8, since each row of the table is printed
// from column 1.
constexpr std::string_view kVegetableLine = "       & "_cp437;
// The "###" must stay in front of the "&": ShowRecordScreen passes the item number first and the
// field second. These formats have to be objects that outlive the table, because kRecordScreen
// keeps views into their bytes rather than copies.
constexpr LabelledFormat kNameRow("    N. :  ###             ", datafiles::labels::kAilment, 0,
                                  " : & ");
constexpr LabelledFormat kVegetablesRow("    ", datafiles::labels::kAilmentVegetables, 0, "  : ");

// Rows must ascend, as the printing only moves down. Field 0 fills the name row and fields 1 to 6
// the odd rows 9 to 19, so these numbers depend on the field order in datafiles::kAilmentsFile.
// The last entry doubles as the key prompt, whose place is noted as the focus.
constexpr RecordLine kRecordScreen[] = {
    {.row = 3, .column = 1, .format = kNameRow.view(), .item_number = true, .field = 0},
    {.row = 6, .column = 1, .format = kVegetablesRow.view()},
    {.row = 9, .column = 1, .format = kVegetableLine, .field = 1},
    {.row = 11, .column = 1, .format = kVegetableLine, .field = 2},
    {.row = 13, .column = 1, .format = kVegetableLine, .field = 3},
    {.row = 15, .column = 1, .format = kVegetableLine, .field = 4},
    {.row = 17, .column = 1, .format = kVegetableLine, .field = 5},
    {.row = 19, .column = 1, .format = kVegetableLine, .field = 6},
    {.row = 22,
     .column = 1,
     .format = "                          Premi un tasto per proseguire                    "_cp437},
};

}  // namespace

void AilmentsView(Console& console) {
  console.ClearScreen();
  datafiles::RecordFile file;
  // A failure here ends the program, so the code below can count on an open file with its fields
  // bound.
  OpenCatalogueFile(console, file, datafiles::kAilmentsFile);
  // The list pages and the record screen are all drawn in light green on magenta.
  console.SetColours(console::kLightGreen, console::kMagenta);
  // With kShowBlank a missing record never ends the browsing. The one possible result is kLeave,
  // which is why it is not looked at.
  BrowseRecords(console, file, kPages, datafiles::kAilmentNames, kRecordScreen,
                MissingRecords::kShowBlank);
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
