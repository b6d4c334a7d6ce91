// Option 3: the 78 characteristics on three pages, each with up to five vegetables that
// have it, from CARAVER.DAT.
#include "console/text.hpp"
#include "views/catalogue.hpp"
#include "views/item_names.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

constexpr std::string_view kChooseLine =
    "Seleziona una caratteristica con le frecce o con la barra e conferma"_cp437;

constexpr PageText kPage1Texts[] = {
    {4, 30, "Elenco  Caratteristiche"_cp437},
    {20, 7, kChooseLine},
    {21, 7, "la scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"_cp437},
    {22, 7, "prossima pagina."_cp437},
};
constexpr PageText kPage2Texts[] = {
    {4, 28, "Elenco  Caratteristiche (2)"_cp437},
    {20, 7, kChooseLine},
    {21, 7, "la scelta con RETURN. Con - M - torni al Menu, con + ti sposti alla"_cp437},
    {22, 7, "pagina successiva e con - torni alla pagina precedente."_cp437},
};
constexpr PageText kPage3Texts[] = {
    {4, 28, "Elenco  Caratteristiche (3)"_cp437},
    {20, 7, kChooseLine},
    {21, 7, "la scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"_cp437},
    {22, 7, "pagina precedente."_cp437},
};

constexpr ListPage kPages[] = {
    {&selector::kCharacteristics1List, 2, 24, kPage1Texts},
    {&selector::kCharacteristics2List, 2, 24, kPage2Texts},
    {&selector::kCharacteristics3List, 2, 24, kPage3Texts},
};

constexpr std::string_view kVegetableLine = "            & "_cp437;

constexpr RecordLine kRecordScreen[] = {
    {3, 1, "  N. : ## * Caratteristica : & "_cp437, true, 0},
    {6, 1, "            Caratteristica relativa alle seguenti verdure        : "_cp437},
    {10, 1, kVegetableLine, false, 1},
    {12, 1, kVegetableLine, false, 2},
    {14, 1, kVegetableLine, false, 3},
    {16, 1, kVegetableLine, false, 4},
    {18, 1, kVegetableLine, false, 5},
    {22, 1, "                          Premi un tasto per proseguire                    "_cp437},
};

}  // namespace

void CharacteristicsView(Console& console) {
  console.SetColours(console::kYellow, console::kGreen);
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, datafiles::kCharacteristicsFile);
  BrowseRecords(console, file, kPages, kCharacteristicNames, kRecordScreen,
                MissingRecords::kShowBlank);
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
