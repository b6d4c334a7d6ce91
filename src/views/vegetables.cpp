// Option 2: the 45 vegetables, each with its record from VERDUR.DAT under six headings.
#include "console/text.hpp"
#include "shell/notices.hpp"
#include "views/catalogue.hpp"
#include "views/item_names.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

constexpr PageText kListTexts[] = {
    {3, 35, "Elenco verdure"_cp437},
    {21, 10, "Seleziona una verdura con le frecce o con la barra e conferma"_cp437},
    {22, 10, "con RETURN. Premi - M - per tornare al Menu Principale."_cp437},
};

constexpr ListPage kPages[] = {{&selector::kVegetablesList, 2, 24, kListTexts}};

constexpr std::string_view kDetailLine = "                      & "_cp437;

constexpr RecordLine kRecordScreen[] = {
    {2, 1, "    N.  : ###                        Verdura : & "_cp437, true, 0},
    {4, 1, " Caratteristiche    : & "_cp437, false, 1},
    {5, 1, kDetailLine, false, 2},
    {6, 1, kDetailLine, false, 3},
    {8, 1, " Proprietà          : & "_cp437, false, 4},
    {9, 1, kDetailLine, false, 5},
    {10, 1, kDetailLine, false, 6},
    {12, 1, " Elementi contenuti : & "_cp437, false, 7},
    {13, 1, kDetailLine, false, 8},
    {15, 1, " Affezioni curate   : & "_cp437, false, 9},
    {16, 1, kDetailLine, false, 10},
    {18, 1, " Modo di impiego    : & "_cp437, false, 11},
    {19, 1, kDetailLine, false, 12},
    {21, 1, " Organi interessati : & "_cp437, false, 13},
    {23, 25, " Premi un tasto per continuare."_cp437},
};

}  // namespace

void VegetablesView(Console& console) {
  console.KeyLabelsOff();
  datafiles::RecordFile file;
  datafiles::OpenRecordFile(console, file, datafiles::kVegetablesFile.file_name,
                            datafiles::kVegetablesFile.record_length);
  // From the Notice, on entry and again after a record missing from the file.
  for (;;) {
    datafiles::BindFieldLayout(console, file, datafiles::kVegetablesFile.fields);
    console.ClearScreen();
    console.SetColours(console::kYellow, console::kBlue);
    shell::VegetablesNotice(console);
    if (BrowseRecords(console, file, kPages, kVegetableNames, kRecordScreen,
                      MissingRecords::kEndBrowsing) == BrowseEnd::kLeave) {
      break;
    }
    ShowMissingRecordMessage(console, 12, 12,
                             "Numero di codice non valido.Inserire numero codice corretto."_cp437);
  }
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
