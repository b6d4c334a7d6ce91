// Option 5: the 28 special preparations. Each item's record lies in one of three files
// of different shapes, which the PreparationMap names; a file is open only while its
// record screen is shown.
#include "console/text.hpp"
#include "shell/notices.hpp"
#include "views/catalogue.hpp"
#include "views/item_names.hpp"
#include "views/preparation_map.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;
using selector::Selection;

constexpr PageText kListTexts[] = {
    {3, 29, "PREPARAZIONI PARTICOLARI"_cp437},
    {20, 7, "Seleziona un preparato con le frecce o con la barra. Conferma la"_cp437},
    {21, 7, "scelta con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

constexpr ListPage kPages[] = {{&selector::kPreparationsList, 1, 23, kListTexts}};

constexpr std::string_view kHeading = "PREPARAZIONI PARTICOLARI"_cp437;
constexpr std::string_view kTextLine = "&";
constexpr std::string_view kVegetable = "           Verdura : & "_cp437;
constexpr std::string_view kPreparation = "         Preparato : & "_cp437;

// One preparation a record.
constexpr RecordLine kOnePreparationScreen[] = {
    {3, 29, kHeading},
    {6, 1, kVegetable, false, 0},
    {10, 1, kPreparation, false, 1},
    {14, 1, kTextLine, false, 2},
    {15, 1, kTextLine, false, 3},
    {16, 1, kTextLine, false, 4},
    {21, 1, "                        Premi un tasto per proseguire"_cp437},
};

// Two preparations a record.
constexpr RecordLine kTwoPreparationsScreen[] = {
    {2, 29, kHeading},
    {5, 1, kVegetable, false, 0},
    {8, 1, kPreparation, false, 1},
    {10, 1, kTextLine, false, 2},
    {11, 1, kTextLine, false, 3},
    {12, 1, kTextLine, false, 4},
    {15, 1, kPreparation, false, 5},
    {17, 1, kTextLine, false, 6},
    {18, 1, kTextLine, false, 7},
    {19, 1, kTextLine, false, 8},
    {23, 1, "                         Premi un tasto per proseguire"_cp437},
};

// Three preparations and a further block, filling the screen from its first row, with
// the labels two columns further left.
constexpr std::string_view kNarrowPreparation = "       Preparato : & "_cp437;
constexpr RecordLine kThreePreparationsScreen[] = {
    {1, 1, "                            PREPARAZIONI PARTICOLARI"_cp437},
    {3, 1, "         Verdura : & "_cp437, false, 0},
    {5, 1, kNarrowPreparation, false, 1},
    {6, 1, kTextLine, false, 2},
    {7, 1, kTextLine, false, 3},
    {8, 1, kTextLine, false, 4},
    {9, 1, kNarrowPreparation, false, 5},
    {10, 1, kTextLine, false, 6},
    {11, 1, kTextLine, false, 7},
    {12, 1, kTextLine, false, 8},
    {13, 1, kNarrowPreparation, false, 9},
    {14, 1, kTextLine, false, 10},
    {15, 1, kTextLine, false, 11},
    {16, 1, kTextLine, false, 12},
    {17, 1, "       & "_cp437, false, 13},
    {18, 1, kTextLine, false, 14},
    {19, 1, kTextLine, false, 15},
    {20, 1, kTextLine, false, 16},
    {22, 1, "                        Premi un tasto per proseguire"_cp437},
};

std::span<const RecordLine> RecordScreenOf(const datafiles::FileLayout& file) {
  if (&file == &datafiles::kPreparations1File) return kTwoPreparationsScreen;
  if (&file == &datafiles::kPreparations2File) return kThreePreparationsScreen;
  return kOnePreparationScreen;
}

// Opens the item's file, shows its record until a key, and closes the file again.
void ShowPreparation(Console& console, int item_number) {
  const PreparationRecord& entry = kPreparationMap[static_cast<std::size_t>(item_number - 1)];
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, *entry.file);
  datafiles::ReadRecord(console, file, entry.record_number);
  ShowRecordScreen(console, RecordScreenOf(*entry.file), file, item_number);
  datafiles::CloseRecordFile(file);
}

}  // namespace

void PreparationsView(Console& console) {
  console.ClearScreen();
  shell::PreparationsNotice(console);
  console.SetColours(console::kYellow, console::kCyan);
  for (;;) {
    const Selection selection = BrowseList(console, kPages, kPreparationNames);
    if (selection.kind == Selection::Kind::kLeave) return;
    ShowPreparation(console, selection.item_number);
  }
}

}  // namespace verdure::views
