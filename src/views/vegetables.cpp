// SPDX-License-Identifier: GPL-3.0-or-later
// Option 2: the 45 vegetables, each with its record from VERDUR.DAT under six headings.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/record_labels.hpp"
#include "views/catalogue.hpp"
#include "views/notices.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

// Rows 3, 21 and 22 lie inside the frame that kPages draws from row 2 to row 24.
constexpr PageText kListTexts[] = {
    {.row = 3, .column = 35, .text = "Elenco verdure"_cp437},
    {.row = 21,
     .column = 10,
     .text = "Seleziona una verdura con le frecce o con la barra e conferma"_cp437},
    {.row = 22,
     .column = 10,
     .text = "con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

// One page for the whole list. BrowseRecords gets it together with kRecordScreen and so handles
// both the list and the records.
constexpr ListPage kPages[] = {{.layout = &selector::kVegetablesList,
                                .frame_top = 2,
                                .frame_bottom = 24,
                                .texts = kListTexts}};

// For the second and third lines of a text. The blanks stand in for the heading, so the field
// lines up under the one above it.
constexpr std::string_view kDetailLine = "                      & "_cp437;

namespace labels = datafiles::labels;
// The heading of each text: a blank, its label in 19 characters, ": " and the field.
constexpr LabelledFormat Heading(std::string_view label) {
  // The fixed width makes the fields start in one column whatever the label's length: 1 + 19 + 2 =
  // 22 characters come first, so the field starts in column 23.
  return {" ", label, 19, ": & "};
}
// Takes two values: the item number at ### and then field 0 at &. Its line in kRecordScreen
// therefore sets item_number as well as field.
constexpr LabelledFormat kNameRow("    N.  : ###                        ", labels::kVegetable, 0,
                                  " : & ");
// These are named constants because the table below keeps only views. Calling Heading(...).view()
// inside the table would leave views of temporaries that are already gone.
constexpr LabelledFormat kCharacteristicsRow = Heading(labels::kCharacteristics);
constexpr LabelledFormat kPropertiesRow = Heading(labels::kProperties);
constexpr LabelledFormat kElementsRow = Heading(labels::kElements);
constexpr LabelledFormat kAilmentsRow = Heading(labels::kAilments);
constexpr LabelledFormat kUseRow = Heading(labels::kUse);
constexpr LabelledFormat kOrgansRow = Heading(labels::kOrgans);

// Fields 0 to 13 appear in order, with a blank row between groups. Characteristics and properties
// have three lines each (fields 1 to 3 and 4 to 6), elements, ailments and use two, and organs
// one.
constexpr RecordLine kRecordScreen[] = {
    {.row = 2, .column = 1, .format = kNameRow.view(), .item_number = true, .field = 0},
    {.row = 4, .column = 1, .format = kCharacteristicsRow.view(), .field = 1},
    {.row = 5, .column = 1, .format = kDetailLine, .field = 2},
    {.row = 6, .column = 1, .format = kDetailLine, .field = 3},
    {.row = 8, .column = 1, .format = kPropertiesRow.view(), .field = 4},
    {.row = 9, .column = 1, .format = kDetailLine, .field = 5},
    {.row = 10, .column = 1, .format = kDetailLine, .field = 6},
    {.row = 12, .column = 1, .format = kElementsRow.view(), .field = 7},
    {.row = 13, .column = 1, .format = kDetailLine, .field = 8},
    {.row = 15, .column = 1, .format = kAilmentsRow.view(), .field = 9},
    {.row = 16, .column = 1, .format = kDetailLine, .field = 10},
    {.row = 18, .column = 1, .format = kUseRow.view(), .field = 11},
    {.row = 19, .column = 1, .format = kDetailLine, .field = 12},
    {.row = 21, .column = 1, .format = kOrgansRow.view(), .field = 13},
    {.row = 23, .column = 25, .format = " Premi un tasto per continuare."_cp437},
};

}  // namespace

// Unlike the preparations, all records come from one file, so it is opened once before the loop
// and stays open while the user browses.
void VegetablesView(Console& console) {
  console.KeyLabelsOff();
  datafiles::RecordFile file;
  OpenDataFile(console, file, datafiles::kVegetablesFile);
  // From the Notice, on entry and again after a record missing from the file.
  for (;;) {
    // BrowseRecords is not given the file's layout, so the fields must be bound before it reads a
    // record.
    BindDataFields(console, file, datafiles::kVegetablesFile);
    console.ClearScreen();
    console.SetColours(console::kYellow, console::kBlue);
    // No colours are set after the Notice: the list is drawn in the yellow on blue it leaves.
    VegetablesNotice(console);
    // With kEndBrowsing a missing record also ends the browsing, but with a result other than
    // kLeave. Only kLeave breaks the loop.
    if (BrowseRecords(console, file, kPages, datafiles::kVegetableNames, kRecordScreen,
                      MissingRecords::kEndBrowsing) == BrowseEnd::kLeave) {
      break;
    }
    ShowMissingRecordMessage(console, 12, 12,
                             "Numero di codice non valido.Inserire numero codice corretto."_cp437);
  }
  // The break above is the loop's only way out, so the file is closed once, after the last pass.
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
