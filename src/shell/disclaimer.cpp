// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/disclaimer.hpp"

#include "console/info_page.hpp"
#include "console/text.hpp"

namespace verdure::shell {
namespace {

using console::Colours;
using console::InfoPage;
using console::PageText;
using console::ShowInfoPage;

// The banner is a block on rows 3 to 5, columns 25 to 54. Its text is ten blanks, ten letters and
// ten blanks, which already fills the 30 cells.
constexpr int kBannerColumn = 25;
constexpr int kBannerWidth = 30;
// Body lines start at column 3 and are padded with blanks to a fixed width.
constexpr int kLineWidth = 77;
// Counted from column 3, 77 cells end at column 79 and 75 end at column 77. Row 11 already takes
// 74 of its 75.
constexpr int kShortLineWidth = 75;

// Just the middle row of the banner names colours of its own; the other entries leave them to the
// page.
constexpr PageText kDisclaimerTexts[] = {
    {3, kBannerColumn, "", kBannerWidth},
    {.row = 4,
     .column = kBannerColumn,
     .text = "          ATTENZIONE          "_cp437,
     .colours = Colours{console::kRed, console::kBlue}},
    {5, kBannerColumn, "", kBannerWidth},
    {6, 3, "     Questo programma, pur occupandosi di salute, non ha alcuna pretesa di"_cp437,
     kLineWidth},
    {7, 3, "   carattere medico né intende sostituirsi al parere del medico."_cp437, kLineWidth},
    {8, 3, "     La cura delle malattie va infatti lasciata ai medici, le sole persone"_cp437,
     kLineWidth},
    {9, 3, "   qualificate in materia, ai quali ci si deve rivolgere per ogni disturbo."_cp437,
     kLineWidth},
    {10, 3, "     Per questo motivo, benché le informazioni qui raccolte provengano da"_cp437,
     kShortLineWidth},
    {11, 3, "   fonti più che attendibili, il programma è stato concepito soltanto come"_cp437,
     kShortLineWidth},
    {12, 3, "   una curiosità e come tale va considerato."_cp437, kLineWidth},
    {22, 25, "Premere un tasto per iniziare"_cp437},
};

// No panel rows are given here, unlike the pages of the menu options.
constexpr InfoPage kDisclaimerScreen = {
    {console::kYellow, console::kBlue}, std::nullopt, kDisclaimerTexts};

}  // namespace

void ShowDisclaimerScreen(console::Console& console) {
  // The returned key is dropped, since whichever key it is leads on to the menu.
  ShowInfoPage(console, kDisclaimerScreen);
}

}  // namespace verdure::shell
