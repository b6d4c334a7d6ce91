// SPDX-License-Identifier: GPL-3.0-or-later
// Option 6: the 40 elements contained in vegetables, each with its characteristics and
// the vegetables that contain it, from CAREVER.DAT. Everything is drawn in the colours
// the ElementsNotice leaves: bright white on red.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/record_labels.hpp"
#include "views/catalogue.hpp"
#include "views/notices.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

constexpr PageText kListTexts[] = {
    {.row = 4,
     .column = 14,
     .text = "Elenco dei principali  elementi contenuti nella verdura"_cp437},
    {.row = 19,
     .column = 7,
     .text = "Seleziona un elemento con le frecce o con la barra e conferma la"_cp437},
    {.row = 20,
     .column = 7,
     .text = "scelta con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

// With a single page the instructions name neither "+" nor "-", and the layout must not report
// either, as there is no entry to move to.
constexpr ListPage kPages[] = {
    {.layout = &selector::kElementsList, .frame_top = 2, .frame_bottom = 23, .texts = kListTexts}};

// Indents the rows that carry on a text begun higher up. One long text is spread over several
// fields, each printed on its own row, so an empty field leaves a blank row rather than closing
// the gap.
constexpr std::string_view kContinuation = "                  & "_cp437;
constexpr LabelledFormat kNameRow(" N. :  ###                ", datafiles::labels::kElement, 0,
                                  " :  &  ");
constexpr LabelledFormat kCharacteristicsRow(" ", datafiles::labels::kCharacteristics, 0, ": & ");
constexpr LabelledFormat kVegetablesRow(" ", datafiles::labels::kElementVegetables, 0, " : ");

// Row 16 takes two entries. The first prints the label without a line end, so the row count stays
// at 16; the second then moves along the same row to column 40 and prints field 8 as it stands.
// Giving the first a line end would push field 8 a row down. Row 12 starts its text, field 5,
// without a label.
constexpr RecordLine kRecordScreen[] = {
    {.row = 3, .column = 1, .format = kNameRow.view(), .item_number = true, .field = 0},
    {.row = 6, .column = 1, .format = kCharacteristicsRow.view(), .field = 1},
    {.row = 7, .column = 1, .format = kContinuation, .field = 2},
    {.row = 8, .column = 1, .format = kContinuation, .field = 3},
    {.row = 9, .column = 1, .format = kContinuation, .field = 4},
    {.row = 12, .column = 1, .format = " & "_cp437, .field = 5},
    {.row = 13, .column = 1, .format = kContinuation, .field = 6},
    {.row = 14, .column = 1, .format = kContinuation, .field = 7},
    {.row = 16,
     .column = 1,
     .format = kVegetablesRow.view(),
     .field = RecordLine::kNoField,
     .line_end = console::LineEnd::kNo},
    {.row = 16, .column = 40, .format = "", .field = 8},
    {.row = 17, .column = 1, .format = kContinuation, .field = 9},
    {.row = 21,
     .column = 1,
     .format = "                         Premi un tasto per proseguire."_cp437},
};

}  // namespace

void ElementsView(Console& console) {
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, datafiles::kElementsFile);
  // This view sets no colours itself, so the list, the record screens and the message below depend
  // on this call coming before them. It comes after the file is opened, so a failure to open is
  // reported before the notice is shown.
  ElementsNotice(console);
  // A missing record brings the message and then a new call, which starts again at the list's
  // first page. The loop ends when the user leaves, and only then is the file closed.
  while (BrowseRecords(console, file, kPages, datafiles::kElementNames, kRecordScreen,
                       MissingRecords::kEndBrowsing) == BrowseEnd::kMissingRecord) {
    ShowMissingRecordMessage(console, 15, 20, " Codice errato.Inserire codice corretto"_cp437);
  }
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
