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

// Lays out the start-up warning as constant data and shows it with a single call: the text table
// goes into kDisclaimerScreen, which ShowDisclaimerScreen hands to ShowInfoPage. The column and
// width constants serve the table alone, so changing one shifts or resizes its rows together.
constexpr int kBannerColumn = 25;
constexpr int kBannerWidth = 30;
// Body lines start at column 3 and are padded with blanks to a fixed width.
constexpr int kLineWidth = 77;
constexpr int kShortLineWidth = 75;

// The banner is a block 30 columns wide, 25 to 54. Rows 3 and 5 are empty texts padded to
// kBannerWidth, while row 4 gives no width and fills the block with its own 30 characters, so
// another word there needs its blanks recounted.
constexpr PageText kDisclaimerTexts[] = {
    {3, kBannerColumn, "", kBannerWidth},
    {.row = 4,
     .column = kBannerColumn,
     .text = "          ATTENZIONE          "_cp437,
     .colours = Colours{console::kRed, console::kBlue}},
    {5, kBannerColumn, "", kBannerWidth},
    {6, 3, "     Questo programma, pur occupandosi di salute, non ha pretese mediche e"_cp437,
     kLineWidth},
    {7, 3, "   non sostituisce il medico: la cura delle malattie spetta ai medici."_cp437,
     kLineWidth},
    {8, 3, "     In gravidanza e allattamento, per i bambini, con malattie croniche o"_cp437,
     kLineWidth},
    {9, 3, "   farmaci si chieda al medico o al farmacista; non si sospenda mai una"_cp437,
     kLineWidth},
    {10, 3, "   terapia prescritta; per sintomi gravi o che durano si vada dal medico."_cp437,
     kShortLineWidth},
    {11, 3, "     Le informazioni vengono da fonti attendibili (fabbisogni: LARN 2014,"_cp437,
     kShortLineWidth},
    {12, 3, "   SINU; testi rivisti nel 2027), ma il programma è solo una curiosità."_cp437,
     kLineWidth},
    {22, 25, "Premere un tasto per iniziare"_cp437},
};

constexpr InfoPage kDisclaimerScreen = {
    {console::kYellow, console::kBlue}, std::nullopt, kDisclaimerTexts};

}  // namespace

void ShowDisclaimerScreen(console::Console& console) {
  ShowInfoPage(console, kDisclaimerScreen);
}

}  // namespace verdure::shell
