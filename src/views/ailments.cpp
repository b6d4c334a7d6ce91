// Option 4: the 56 ailments on two pages, each with up to six vegetables indicated for
// it, from AFFEVER.DAT.
#include "console/text.hpp"
#include "views/catalogue.hpp"
#include "views/item_names.hpp"
#include "views/views.hpp"

namespace verdure::views {
namespace {

using console::Console;

constexpr std::string_view kChooseLine =
    "Seleziona un'affezione con le frecce o con la barra e conferma la"_cp437;

constexpr PageText kPage1Texts[] = {
    {3, 30, "Elenco affezioni curate"_cp437},
    {20, 7, kChooseLine},
    {21, 7, "scelta con RETURN. Con - M - torni al Menu e con + ti sposti alla"_cp437},
    {22, 7, "pagina successiva."_cp437},
};
constexpr PageText kPage2Texts[] = {
    {3, 30, "Elenco affezioni   (2)"_cp437},
    {20, 8, kChooseLine},
    {21, 8, "scelta con RETURN. Con - M - torni al Menu e con - ti sposti alla"_cp437},
    {22, 8, "pagina precedente."_cp437},
};

constexpr ListPage kPages[] = {
    {&selector::kAilments1List, 1, 24, kPage1Texts},
    {&selector::kAilments2List, 1, 24, kPage2Texts},
};

constexpr std::string_view kVegetableLine = "       & "_cp437;

constexpr RecordLine kRecordScreen[] = {
    {3, 1, "    N. :  ###             Affezione : & "_cp437, true, 0},
    {6, 1, "    Per la sua cura o per la prevenzione è indicata la seguente verdura  : "_cp437},
    {9, 1, kVegetableLine, false, 1},
    {11, 1, kVegetableLine, false, 2},
    {13, 1, kVegetableLine, false, 3},
    {15, 1, kVegetableLine, false, 4},
    {17, 1, kVegetableLine, false, 5},
    {19, 1, kVegetableLine, false, 6},
    {22, 1, "                          Premi un tasto per proseguire                    "_cp437},
};

}  // namespace

void AilmentsView(Console& console) {
  console.ClearScreen();
  datafiles::RecordFile file;
  OpenCatalogueFile(console, file, datafiles::kAilmentsFile);
  // The list pages and the record screen are all drawn in light green on magenta.
  console.SetColours(console::kLightGreen, console::kMagenta);
  BrowseRecords(console, file, kPages, kAilmentNames, kRecordScreen, MissingRecords::kShowBlank);
  datafiles::CloseRecordFile(file);
}

}  // namespace verdure::views
