// SPDX-License-Identifier: GPL-3.0-or-later
// Option 5: the 28 special preparations. Each item's record lies in one of three files
// of different shapes, which the PreparationMap names; a file is open only while its
// record screen is shown.
#include "console/text.hpp"
#include "datafiles/item_names.hpp"
#include "datafiles/preparation_map.hpp"
#include "datafiles/record_labels.hpp"
#include "views/catalogue.hpp"
#include "views/notices.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;
using selector::Selection;

// The frame of kPages spans rows 1 to 23, so these rows, 3, 20 and 21, fall inside it. The title
// has 24 characters and fills columns 29 to 52.
constexpr PageText kListTexts[] = {
    {.row = 3, .column = 29, .text = "PREPARAZIONI PARTICOLARI"_cp437},
    {.row = 20,
     .column = 7,
     .text = "Seleziona un preparato con le frecce o con la barra. Conferma la"_cp437},
    {.row = 21,
     .column = 7,
     .text = "scelta con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

// A single page takes all the names, so BrowseList has no second layout to turn to here.
constexpr ListPage kPages[] = {{.layout = &selector::kPreparationsList,
                                .frame_top = 1,
                                .frame_bottom = 23,
                                .texts = kListTexts}};

// Shared by the screens of one and two preparations, which place it at column 29. The screen of
// three pads its own copy from column 1.
constexpr std::string_view kHeading = "PREPARAZIONI PARTICOLARI"_cp437;
// The & marks where the record's field goes. These rows have no label or indent of their own, so
// the text starts in column 1.
constexpr std::string_view kTextLine = "&";
// Indented two columns more than the preparation label below. The narrow pair further down keeps
// the same difference.
constexpr LabelledFormat kVegetableRow("           ", datafiles::labels::kVegetable, 0, " : & ");
constexpr LabelledFormat kPreparationRow("         ", datafiles::labels::kPreparation, 0, " : & ");
// A string_view owns no text, so the row constants above must outlive every screen table that uses
// these views. At namespace scope they do.
constexpr std::string_view kVegetable = kVegetableRow.view();
constexpr std::string_view kPreparation = kPreparationRow.view();

// One preparation a record.
constexpr RecordLine kOnePreparationScreen[] = {
    {.row = 3, .column = 29, .format = kHeading},
    {.row = 6, .column = 1, .format = kVegetable, .field = 0},
    {.row = 10, .column = 1, .format = kPreparation, .field = 1},
    {.row = 14, .column = 1, .format = kTextLine, .field = 2},
    {.row = 15, .column = 1, .format = kTextLine, .field = 3},
    {.row = 16, .column = 1, .format = kTextLine, .field = 4},
    {.row = 21,
     .column = 1,
     .format = "                        Premi un tasto per proseguire"_cp437},
};

// Two preparations a record.
constexpr RecordLine kTwoPreparationsScreen[] = {
    {.row = 2, .column = 29, .format = kHeading},
    {.row = 5, .column = 1, .format = kVegetable, .field = 0},
    {.row = 8, .column = 1, .format = kPreparation, .field = 1},
    {.row = 10, .column = 1, .format = kTextLine, .field = 2},
    {.row = 11, .column = 1, .format = kTextLine, .field = 3},
    {.row = 12, .column = 1, .format = kTextLine, .field = 4},
    {.row = 15, .column = 1, .format = kPreparation, .field = 5},
    {.row = 17, .column = 1, .format = kTextLine, .field = 6},
    {.row = 18, .column = 1, .format = kTextLine, .field = 7},
    {.row = 19, .column = 1, .format = kTextLine, .field = 8},
    {.row = 23,
     .column = 1,
     .format = "                         Premi un tasto per proseguire"_cp437},
};

// Three preparations and a further block, filling the screen from its first row, with
// the labels two columns further left.
constexpr LabelledFormat kNarrowPreparationRow("       ", datafiles::labels::kPreparation, 0,
                                               " : & ");
// Used three times below, for fields 1, 5 and 9. Each is followed by three plain text lines, so a
// preparation takes four fields.
constexpr std::string_view kNarrowPreparation = kNarrowPreparationRow.view();
constexpr LabelledFormat kNarrowVegetableRow("         ", datafiles::labels::kVegetable, 0,
                                             " : & ");
// Fields 1 to 16 run without a gap on rows 5 to 20, so the row is the field number plus 4: field
// 9, the third preparation's label line, is on row 13. Field 13 opens the further block and has an
// indent but no label. Moving one row means moving all that follow it, and only row 21 is free
// before the prompt.
constexpr RecordLine kThreePreparationsScreen[] = {
    {.row = 1, .column = 1, .format = "                            PREPARAZIONI PARTICOLARI"_cp437},
    {.row = 3, .column = 1, .format = kNarrowVegetableRow.view(), .field = 0},
    {.row = 5, .column = 1, .format = kNarrowPreparation, .field = 1},
    {.row = 6, .column = 1, .format = kTextLine, .field = 2},
    {.row = 7, .column = 1, .format = kTextLine, .field = 3},
    {.row = 8, .column = 1, .format = kTextLine, .field = 4},
    {.row = 9, .column = 1, .format = kNarrowPreparation, .field = 5},
    {.row = 10, .column = 1, .format = kTextLine, .field = 6},
    {.row = 11, .column = 1, .format = kTextLine, .field = 7},
    {.row = 12, .column = 1, .format = kTextLine, .field = 8},
    {.row = 13, .column = 1, .format = kNarrowPreparation, .field = 9},
    {.row = 14, .column = 1, .format = kTextLine, .field = 10},
    {.row = 15, .column = 1, .format = kTextLine, .field = 11},
    {.row = 16, .column = 1, .format = kTextLine, .field = 12},
    {.row = 17, .column = 1, .format = "       & "_cp437, .field = 13},
    {.row = 18, .column = 1, .format = kTextLine, .field = 14},
    {.row = 19, .column = 1, .format = kTextLine, .field = 15},
    {.row = 20, .column = 1, .format = kTextLine, .field = 16},
    {.row = 22,
     .column = 1,
     .format = "                        Premi un tasto per proseguire"_cp437},
};

// Compares addresses, not contents: a map entry must point at the datafiles constants themselves,
// since an equal copy of a layout would get the last screen. That one reads fields 0 to 4, the
// screen of two reads 0 to 8 and the screen of three 0 to 16, so a file of another shape needs its
// own case here.
std::span<const RecordLine> RecordScreenOf(const datafiles::FileLayout& file) {
  if (&file == &datafiles::kPreparations1File) return kTwoPreparationsScreen;
  if (&file == &datafiles::kPreparations2File) return kThreePreparationsScreen;
  return kOnePreparationScreen;
}

// Opens the item's file, shows its record until a key, and closes the file again.
void ShowPreparation(Console& console, int item_number) {
  // Item numbers start at 1 and the map at 0: item 1 uses entry 0 and item 28 entry 27. The number
  // must lie in that range, as 0 would turn into a huge index.
  const datafiles::PreparationRecord& entry =
      datafiles::kPreparationMap[static_cast<std::size_t>(item_number - 1)];
  console.ClearScreen();
  datafiles::RecordFile file;
  // The order matters: ShowRecordScreen is handed the file, not a copied record, so the record has
  // to be read first and the file closed only after the key.
  OpenCatalogueFile(console, file, *entry.file);
  // The record's place in its file comes from the map. It need not equal the item number, because
  // the items are spread over three files.
  ReadDataRecord(console, file, entry.record_number);
  ShowRecordScreen(console, RecordScreenOf(*entry.file), file, item_number);
  datafiles::CloseRecordFile(file);
}

}  // namespace

// Alternates between the list and one record screen until the user leaves the list. No data file
// is open while the list is shown.
void PreparationsView(Console& console) {
  console.ClearScreen();
  PreparationsNotice(console);
  // Set after the Notice, which leaves bright white on red in force. Set before it, yellow on cyan
  // would be lost.
  console.SetColours(console::kYellow, console::kCyan);
  for (;;) {
    const Selection selection = BrowseList(console, kPages, datafiles::kPreparationNames);
    // Leaving is tested first, so item_number is used only when an item was chosen.
    if (selection.kind == Selection::Kind::kLeave) return;
    ShowPreparation(console, selection.item_number);
  }
}

}  // namespace verdure::views
