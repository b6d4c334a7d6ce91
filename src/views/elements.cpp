// Option 6: the 40 elements contained in vegetables, each with its characteristics and
// the vegetables that contain it, from CAREVER.DAT. Everything is drawn in the colours
// the ElementsNotice leaves: bright white on red.
#include "console/text.hpp"
#include "shell/notices.hpp"
#include "views/catalogue.hpp"
#include "views/item_names.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

constexpr PageText kListTexts[] = {
    {4, 14, "Elenco dei principali  elementi contenuti nella verdura"_cp437},
    {19, 7, "Seleziona un elemento con le frecce o con la barra e conferma la"_cp437},
    {20, 7, "scelta con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

constexpr ListPage kPages[] = {{&selector::kElementsList, 2, 23, kListTexts}};

constexpr std::string_view kContinuation = "                  & "_cp437;

constexpr RecordLine kRecordScreen[] = {
    {3, 1, " N. :  ###                Elemento :  &  "_cp437, true, 0},
    {6, 1, " Caratteristiche: & "_cp437, false, 1},
    {7, 1, kContinuation, false, 2},
    {8, 1, kContinuation, false, 3},
    {9, 1, kContinuation, false, 4},
    {12, 1, " & "_cp437, false, 5},
    {13, 1, kContinuation, false, 6},
    {14, 1, kContinuation, false, 7},
    {16, 1, " E' contenuto nella seguente verdura : "_cp437, false, RecordLine::kNoField,
     console::LineEnd::kNo},
    {16, 40, "", false, 8},
    {17, 1, kContinuation, false, 9},
    {21, 1, "                         Premi un tasto per proseguire."_cp437},
};

}  // namespace

void ElementsView(Console& console) {
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, datafiles::kElementsFile);
  shell::ElementsNotice(console);
  while (BrowseRecords(console, file, kPages, kElementNames, kRecordScreen,
                       MissingRecords::kEndBrowsing) == BrowseEnd::kMissingRecord) {
    ShowMissingRecordMessage(console, 15, 20, " Codice errato.Inserire codice corretto"_cp437);
  }
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
