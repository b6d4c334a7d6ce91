// SPDX-License-Identifier: GPL-3.0-or-later
// Option 2: the 45 vegetables, each with its record from VERDUR.DAT under six headings.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "views/catalogue.hpp"
#include "views/notices.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

// The whole list stands on one page, so only RETURN and M are named.
constexpr PageText kListTexts[] = {
    {.row = 3, .column = 35, .text = "Elenco verdure"_cp437},
    {.row = 21,
     .column = 10,
     .text = "Seleziona una verdura con le frecce o con la barra e conferma"_cp437},
    {.row = 22,
     .column = 10,
     .text = "con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

constexpr ListPage kPages[] = {{.layout = &selector::kVegetablesList,
                                .frame_top = 2,
                                .frame_bottom = 24,
                                .texts = kListTexts}};

// The labels are padded to 22 cells, so their fields start at column 23; this indent puts the
// further fields of a heading in the same column.
constexpr std::string_view kDetailLine = "                      & "_cp437;

// The fields follow one another down the screen: 1 to 3 under the first heading, 4 to 6 under the
// second, then 7 and 8, 9 and 10, 11 and 12, and 13 alone. The prompt is placed by its own column,
// 25, so ShowRecordScreen moves along row 23 before printing it.
constexpr RecordLine kRecordScreen[] = {
    {.row = 2,
     .column = 1,
     .format = "    N.  : ###                        Verdura : & "_cp437,
     .item_number = true,
     .field = 0},
    {.row = 4, .column = 1, .format = " Caratteristiche    : & "_cp437, .field = 1},
    {.row = 5, .column = 1, .format = kDetailLine, .field = 2},
    {.row = 6, .column = 1, .format = kDetailLine, .field = 3},
    {.row = 8, .column = 1, .format = " Proprietà          : & "_cp437, .field = 4},
    {.row = 9, .column = 1, .format = kDetailLine, .field = 5},
    {.row = 10, .column = 1, .format = kDetailLine, .field = 6},
    {.row = 12, .column = 1, .format = " Elementi contenuti : & "_cp437, .field = 7},
    {.row = 13, .column = 1, .format = kDetailLine, .field = 8},
    {.row = 15, .column = 1, .format = " Affezioni curate   : & "_cp437, .field = 9},
    {.row = 16, .column = 1, .format = kDetailLine, .field = 10},
    {.row = 18, .column = 1, .format = " Modo di impiego    : & "_cp437, .field = 11},
    {.row = 19, .column = 1, .format = kDetailLine, .field = 12},
    {.row = 21, .column = 1, .format = " Organi interessati : & "_cp437, .field = 13},
    {.row = 23, .column = 25, .format = " Premi un tasto per continuare."_cp437},
};

}  // namespace

// The file is opened once, ahead of the loop, and closed once after it. A missing record therefore
// repeats the binding, the colours and the Notice, but not the opening.
void VegetablesView(Console& console) {
  console.KeyLabelsOff();
  datafiles::RecordFile file;
  OpenDataFile(console, file, datafiles::kVegetablesFile);
  // From the Notice, on entry and again after a record missing from the file.
  for (;;) {
    BindDataFields(console, file, datafiles::kVegetablesFile);
    // This clears in the colours then in force: the caller's on entry, yellow on blue after a
    // missing record.
    console.ClearScreen();
    console.SetColours(console::kYellow, console::kBlue);
    VegetablesNotice(console);
    // Leaving the list is the only way out of the loop. The other result shows the message and
    // begins again from the Notice, where ElementsView goes straight back to its list.
    if (BrowseRecords(console, file, kPages, datafiles::kVegetableNames, kRecordScreen,
                      MissingRecords::kEndBrowsing) == BrowseEnd::kLeave) {
      break;
    }
    // Nothing clears the message when its time is up; it stands until the next turn clears the
    // screen.
    ShowMissingRecordMessage(console, 12, 12,
                             "Numero di codice non valido.Inserire numero codice corretto."_cp437);
  }
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
