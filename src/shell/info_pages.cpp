// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/info_pages.hpp"

#include "console/info_page.hpp"
#include "console/text.hpp"

namespace verdure::shell {
namespace {

using console::Colours;
using console::InfoPage;
using console::Key;
using console::PageText;
using console::PanelRows;
using console::ShowInfoPage;

// Shows two menu options that consist of fixed text, two pages each. The tables place every line
// by row and column, an InfoPage joins a table to its colours and panel rows, and the two
// functions pass the pages to ShowInfoPage in turn. Only the key returned from the first methods
// page changes the path. ShowMainMenu reaches both functions through kOptions, as choices 1 and 7,
// and redraws the menu once they return, so neither restores the screen.
constexpr Colours kInstructionsColours = {console::kYellow, console::kBlue};
constexpr Colours kMethodsColours = {console::kBrightWhite, console::kMagenta};

// The body is one paragraph that runs on to the second page.
constexpr PageText kInstructions1Texts[] = {
    {4, 26, "LA VERDURA PER LA NOSTRA SALUTE"_cp437},
    {6, 10, "Nella società di oggi, fatta di stress, di inquinamento e di"_cp437},
    {7, 6, "giungle di cemento, l'organismo umano è costretto a funzionare con"_cp437},
    {8, 6, "ritmi e in condizioni che non gli sono congeniali: a lungo andare si"_cp437},
    {9, 6, "indebolisce, si intossica e, nei casi peggiori, finisce per ammalarsi."_cp437},
    {10, 6, "In suo aiuto viene allora la natura, con i suoi prodotti semplici e"_cp437},
    {11, 6, "genuini. Già gli antichi conoscevano bene il valore delle verdure e se"_cp437},
    {12, 6, "ne servivano per curare quasi ogni genere di malattia in modo semplice,"_cp437},
    {13, 6, "efficace, con rare controindicazioni; a lungo trascurato, questo potere"_cp437},
    {14, 6, "curativo è stato oggi riscoperto e guardato con rinnovato"_cp437},
    {15, 6, "interesse. Occorre però essere chiari: le verdure sono di aiuto in"_cp437},
    {16, 6, "moltissime circostanze, ma solo di rado possono competere con i farmaci"_cp437},
    {17, 6, "della medicina ufficiale quanto a rapidità d'azione. Dove invece non"_cp437},
    {18, 6, "temono confronti è nella prevenzione: esse costituiscono infatti un"_cp437},
    {19, 6, "aiuto preziosissimo per prevenire praticamente ogni tipo di malattia, e"_cp437},
    {20, 6, "una prevenzione di questo genere non richiede né cure particolari né"_cp437},
    {22, 21, "Premi un tasto qualsiasi per proseguire"_cp437},
};

// Row 8 finishes the sentence that breaks off at "né" on row 20 of the first page, so it starts at
// column 6 without the indent to column 10 that opens a paragraph; rewording either end means
// checking the other. The option numbers quoted here are plain text: they must be kept in step by
// hand with kLabels and kOptions in main_menu.cpp, as when "opzione 5" stands for the
// preparations.
constexpr PageText kInstructions2Texts[] = {
    {4, 39, "-2-"_cp437},
    {6, 25, "LA VERDURA PER LA NOSTRA SALUTE"_cp437},
    {8, 6, "sacrifici: basta la buona abitudine di accompagnare i pasti con"_cp437},
    {9, 6, "un'insalata fresca o con un piatto di verdura. Per conoscere meglio"_cp437},
    {10, 6, "questi preziosi alleati ci si può servire delle opzioni del menu"_cp437},
    {11, 6, "principale. L'opzione 2 fornisce informazioni su ogni singola verdura;"_cp437},
    {12, 6, "l'opzione 3 indica quali verdure possiedono una determinata proprietà;"_cp437},
    {13, 6, "l'opzione 4 elenca le affezioni che le verdure possono alleviare,"_cp437},
    {14, 6, "prevenire o addirittura curare."_cp437},
    {15, 10, "L'opzione 6 illustra gli elementi più importanti contenuti nelle"_cp437},
    {16, 6, "verdure, mentre l'opzione 5 riporta alcune preparazioni specifiche, con"_cp437},
    {17, 6, "il loro impiego e le relative dosi. L'opzione 7 spiega come realizzare"_cp437},
    {18, 6, "alcuni preparati che permettono di sfruttare al meglio le verdure; con"_cp437},
    {19, 6, "l'opzione 8, infine, si esce dal programma."_cp437},
    {21, 24, "Premi un tasto per tornare al menu"_cp437},
};

// A term and its explanation are separate entries that share a row. "DECOTTO   :" takes 11
// characters from column 7 to 17, so its explanation starts at column 19, after one blank, and the
// following rows repeat that column to stay aligned.
constexpr PageText kMethods1Texts[] = {
    {4, 34, "Modi di impiego"_cp437},
    {6, 13, "Oltre che nei normali piatti di cucina, le verdure possono"_cp437},
    {7, 7, "essere impiegate anche in altre forme, come sciroppi e decotti, che"_cp437},
    {8, 7, "sfruttano principi molto attivi e permettono di utilizzare, oltre alla"_cp437},
    {9, 7, "polpa, anche le foglie, i semi e le bucce."_cp437},
    {10, 13, "Poiché in diverse schede delle verdure (opzione 2 del menu"_cp437},
    {11, 7, "principale) il decotto, l'infuso e lo sciroppo sono indicati come modo"_cp437},
    {12, 7, "di impiego, riportiamo qui di seguito alcune utili indicazioni per"_cp437},
    {13, 7, "prepararli correttamente in casa, con gli strumenti che ogni cucina"_cp437},
    {14, 7, "possiede. Le dosi indicate sono quelle di uso comune."_cp437},
    {16, 7, "DECOTTO   :"_cp437},
    {16, 19, "Si fanno bollire le parti prescritte (foglie, bucce e"_cp437},
    {17, 19, "simili) per circa 10 minuti in acqua, possibilmente"_cp437},
    {18, 19, "distillata, nella dose di 20 g per 1 litro d'acqua."_cp437},
    {20, 23, "Premere - ENTER - per pagina seguente"_cp437},
    {21, 23, "o premi - M - per tornare al menu "_cp437},
};

// The terms here are one character shorter than on the first page, 10 from column 7 to 16, so the
// explanations hang from column 18 instead of 19. The syrup starts from the liquid of an infusion
// or a decoction, so both need to be explained before it.
constexpr PageText kMethods2Texts[] = {
    {4, 30, "Modi di impiego  (2)"_cp437},
    {6, 7, "INFUSO   :"_cp437},
    {6, 18, "Si versano le foglie, o le altre parti prescritte, in acqua"_cp437},
    {7, 18, "bollente; si lascia riposare il tutto, coperto, per alcune"_cp437},
    {8, 18, "ore, di solito per tutta la notte; infine si filtra il"_cp437},
    {9, 18, "liquido, che è pronto da bere."_cp437},
    {11, 7, "SCIROPPO :"_cp437},
    {11, 18, "Si filtra il liquido di un infuso o di un decotto, talvolta"_cp437},
    {12, 18, "lo si diluisce ancora e vi si unisce zucchero nel rapporto"_cp437},
    {13, 18, "di 2 a 1 (due parti per una di liquido)."_cp437},
    {15, 7, "SUCCO    :"_cp437},
    {15, 18, "Si spreme la verdura, con la centrifuga se è polposa,"_cp437},
    {16, 18, "oppure se ne grattugia o se ne trita la polpa e la si"_cp437},
    {17, 18, "pressa. Il succo va bevuto subito dopo averlo preparato;"_cp437},
    {18, 18, "l'eventuale avanzo si conserva al fresco in recipienti di"_cp437},
    {19, 18, "vetro, mai in contenitori di alluminio."_cp437},
    {21, 24, "Premere - ENTER - per tornare al menu"_cp437},
};

// The first page carries its body down to row 20 and its prompt on row 22, one row lower than the
// second page's, hence a panel to 24 instead of 23. On all four pages the last prompt row is two
// less than the panel's second number; a table that grows needs its panel changed too.
constexpr InfoPage kInstructions1 = {kInstructionsColours, PanelRows{2, 24}, kInstructions1Texts};
constexpr InfoPage kInstructions2 = {kInstructionsColours, PanelRows{2, 23}, kInstructions2Texts};
// prompt_lines matches the two entries that close kMethods1Texts, on rows 20 and 21, one for each
// way out of the page. The other pages end in a single prompt row and leave the member at its
// default.
constexpr InfoPage kMethods1 = {.colours = kMethodsColours,
                                .panel = PanelRows{2, 23},
                                .texts = kMethods1Texts,
                                .prompt_lines = 2};
constexpr InfoPage kMethods2 = {kMethodsColours, PanelRows{2, 23}, kMethods2Texts};

}  // namespace

void InstructionsPages(console::Console& console) {
  // The returned key is dropped, so the second page follows whatever was pressed.
  ShowInfoPage(console, kInstructions1);
  ShowInfoPage(console, kInstructions2);
}

void MethodsPages(console::Console& console) {
  const Key key = ShowInfoPage(console, kMethods1);
  // Both cases are tested because the key arrives as typed. With "m" the second page is skipped;
  // ENTER, like any other key, goes on to it.
  if (key == Key::Char('M') || key == Key::Char('m')) return;
  ShowInfoPage(console, kMethods2);
}

}  // namespace verdure::shell
