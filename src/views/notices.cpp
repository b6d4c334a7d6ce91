// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/notices.hpp"

#include "console/info_page.hpp"
#include "console/text.hpp"

namespace verdure::views {
namespace {

using console::Colours;
using console::InfoPage;
using console::PageText;
using console::PanelRows;
using console::ShowInfoPage;

// The foreground comes first and the background second; swapping them still compiles, as both are
// plain colour numbers.
constexpr Colours kYellowOnBlue = {console::kYellow, console::kBlue};
// Serves two notices: as the page colours of kElementsNotice, and as the colours
// kPreparationsNotice leaves behind.
constexpr Colours kWhiteOnRed = {console::kBrightWhite, console::kRed};

// Entries without colours of their own take the page's. The heading uses named members because it
// sets colours but no width, which in the positional form stands between text and colours.
// Blinking is added to the foreground number, and the background has to be given again since
// Colours holds both. The rows lie within the panel's rows 2 to 23, and each text is broken by
// hand to fit inside the frame.
constexpr PageText kVegetablesTexts[] = {
    {.row = 4,
     .column = 24,
     .text = "Un attimo, prima di cominciare..."_cp437,
     .colours = Colours{console::kLightRed + console::kBlinking, console::kBlue}},
    {6, 9, "Questo programma si propone di fornire, in forma concisa,"_cp437},
    {7, 6, "informazioni e dati sulle verdure più comuni, quelle che si trovano"_cp437},
    {8, 6, "abitualmente sulle nostre tavole. Lo schema adottato, per sua natura,"_cp437},
    {9, 6, "costringe a rinunciare a tutti quei particolari, a quelle sfumature e a"_cp437},
    {10, 6, "quei commenti che rendono così appassionante la lettura dei libri"_cp437},
    {11, 6, "specializzati; i dati vengono quindi riportati nella loro forma"_cp437},
    {12, 6, "essenziale, perché la consultazione risulti rapida e pratica."_cp437},
    {13, 6, "Le schede non dicono perciò tutto. La voce «aiuto alle cure:» indica"_cp437},
    {14, 6, "che la verdura può affiancare le cure del medico, mai sostituirle."_cp437},
    {15, 6, "Anche la voce relativa al modo di impiego potrà sembrare talvolta un"_cp437},
    {16, 6, "po' scarna; per questa si rimanda il lettore all'opzione 7 del menu"_cp437},
    {17, 6, "principale, dove si spiega come preparare decotti, infusi, sciroppi e"_cp437},
    {18, 6, "succhi: una lettura, questa, comunque consigliata prima di consultare"_cp437},
    {19, 6, "le schede."_cp437},
    {21, 25, "Premere - ENTER - per proseguire"_cp437},
};

// A red block of three rows on the blue screen, and the body below it without a frame.
constexpr Colours kBannerColours = {console::kWhite, console::kRed};
// The block covers columns 27 to 52, leaving 26 columns free on its left and 28 on its right, so
// it stands about in the middle of the 80.
constexpr int kBannerColumn = 27;
// Exactly the length of the title with its blanks: 2 + 9 + 2 + 11 + 2 = 26. A longer title needs a
// wider block, and then a column further left to stay centred.
constexpr int kBannerWidth = 26;

// The first three entries are the banner. Rows 2 and 4 have no text, so their width alone makes
// them part of the block; without it they would show nothing. The body starts at column 1 with
// three blanks in each text, which puts its words in column 4, and it takes the page's yellow on
// blue.
constexpr PageText kPreparationsTexts[] = {
    {2, kBannerColumn, "", kBannerWidth, kBannerColours},
    {3, kBannerColumn, "  PREPARATI  PARTICOLARI  "_cp437, kBannerWidth, kBannerColours},
    {4, kBannerColumn, "", kBannerWidth, kBannerColours},
    {8, 1, "   Per ottenere il massimo beneficio dalle verdure si possono realizzare"_cp437},
    {9, 1, "   preparazioni particolari, ricavandole sia dalle verdure stesse sia da quelle"_cp437},
    {10, 1,
     "   loro parti che normalmente vengono gettate via, come le foglie o i baccelli."_cp437},
    {11, 1, "   Tali preparazioni estraggono l'essenza dei prodotti naturali, in modo da"_cp437},
    {12, 1, "   sfruttarne al meglio tutte le proprietà benefiche. In questa opzione,"_cp437},
    {13, 1, "   scegliendo tra le voci dell'elenco seguente, si possono conoscere alcune"_cp437},
    {14, 1, "   di queste preparazioni, con le dosi da impiegare e i modi di utilizzo."_cp437},
    {15, 1, "   Per maggiori dettagli sui procedimenti da seguire nel prepararle, si"_cp437},
    {16, 1, "   consiglia di consultare le due pagine dei modi d'impiego, l'opzione 7 del"_cp437},
    {17, 1, "   menu principale."_cp437},
    {20, 25, "Premi un tasto per proseguire"_cp437},
};

// Built like kVegetablesTexts, with the heading's background matching the red of this page. Rows 6
// and 12 start in column 13 instead of 7, which marks the first line of each paragraph. Rewording
// a row means rebreaking those after it, as nothing here wraps the text.
constexpr PageText kElementsTexts[] = {
    {.row = 4,
     .column = 28,
     .text = "Una doverosa precisazione"_cp437,
     .colours = Colours{console::kBrightWhite + console::kBlinking, console::kRed}},
    {6, 13, "Queste poche righe sono doverose nei confronti del lettore,"_cp437},
    {7, 7, "perché l'entusiasmo dell'autore non induca nessuno a credere che gli"_cp437},
    {8, 7, "elementi elencati qui di seguito si trovino soltanto nelle verdure."_cp437},
    {9, 7, "Non è così: la vitamina A, detta anche vitamina della giovinezza, è"_cp437},
    {10, 7, "contenuta pure nel fegato, nelle uova e nel burro, e la vitamina B si"_cp437},
    {11, 7, "trova anche nelle uova, nel pesce e nel pane integrale."_cp437},
    {12, 13, "Le verdure hanno però due grandi vantaggi. Anzitutto hanno poche"_cp437},
    {13, 7, "controindicazioni, e le principali sono riportate in ogni scheda. In"_cp437},
    {14, 7, "secondo luogo molte si mangiano crude, il che conta, perché la cottura"_cp437},
    {15, 7, "disperde parte della vitamina C; legumi, fagiolini, melanzane e funghi"_cp437},
    {16, 7, "vanno però sempre cotti, e il carotene si assorbe meglio dalle verdure"_cp437},
    {17, 7, "cotte con un filo d'olio. Un'insalata fresca o un bicchiere di succo"_cp437},
    {18, 7, "di carota sono comunque un vero piacere per il palato e per la"_cp437},
    {19, 7, "salute."_cp437},
    {21, 25, "Premere - ENTER - per proseguire"_cp437},
};

// Names no colours to leave, unlike the preparations page below. The panel's rows must enclose the
// texts, which run from row 4 to row 21.
constexpr InfoPage kVegetablesNotice = {kYellowOnBlue, PanelRows{2, 23}, kVegetablesTexts};
// Nothing of this Notice is drawn in the colours it leaves.
constexpr InfoPage kPreparationsNotice = {kYellowOnBlue, std::nullopt, kPreparationsTexts,
                                          kWhiteOnRed};
// ElementsView draws everything after this notice in the colours of this entry, so changing them
// here changes its list and record screens too.
constexpr InfoPage kElementsNotice = {kWhiteOnRed, PanelRows{2, 23}, kElementsTexts};

}  // namespace

void VegetablesNotice(console::Console& console) {
  ShowInfoPage(console, kVegetablesNotice);
}

void PreparationsNotice(console::Console& console) {
  ShowInfoPage(console, kPreparationsNotice);
}

// More than a page of text for its caller: the colours in force on return are part of what
// ElementsView relies on.
void ElementsNotice(console::Console& console) {
  ShowInfoPage(console, kElementsNotice);
}

}  // namespace verdure::views
