// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/option_tours.hpp"

namespace verdure::e2e {

namespace {
// Closes every tour but Exit, which passes through the menu between its two questions.
constexpr const char* kMenu = "MENU PRINCIPALE";
}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptionTour; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const OptionTour& tour, std::ostream* out) {
  *out << tour.name;
}

const std::vector<OptionTour>& OptionTours() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Sights can be fewer than keys, as in Exit with three for four keys, so the two lists
  // can't be matched by index. The arrows count from the first item each time a list opens: six
  // downs reach item 7, and seven downs on the next visit reach item 8. Exit's "n" returns to the
  // menu and its "s" confirms leaving, so no tour can follow it in the same run.
  static const std::vector<OptionTour> tours = {
      {"Instructions", {"1", " ", " "}, {"LA VERDURA PER LA NOSTRA SALUTE", "-2-", kMenu}},
      {"Methods",
       {"7", "\r", " ", "7", "M"},
       {"per pagina seguente", "Modi di impiego  (2)", kMenu, "per tornare al menu", kMenu}},
      {"Vegetables",
       {"2", " ", kDown, kDown, kReturn, " ", "M"},
       {"Un attimo, prima di cominciare...", "Elenco verdure", "Verdura : Asparagi",
        "Elenco verdure", kMenu}},
      {"Characteristics",
       {"3", "+", "+", "-", kDown, kReturn, " ", "M"},
       {"Caratteristiche (2)", "Caratteristiche (3)", "Caratteristiche (2)",
        "Caratteristica : Emolliente", "prossima pagina.", kMenu}},
      {"Ailments",
       {"4", "+", kDown, kReturn, " ", "M"},
       {"Elenco affezioni   (2)", "Affezione : Disturbi della circolazione",
        "Elenco affezioni curate", kMenu}},
      // A record of each of the three files: Carota (PRECOR.DAT), Cavolo (PRECOR2.DAT) and
      // Crescione (PRECOR1.DAT), items 7, 8 and 12.
      {"Preparations",
       Script{"5", " "} + Repeat(kDown, 6) + Script{kReturn, " "} + Repeat(kDown, 7) +
           Script{kReturn, " ", kRight} + Repeat(kUp, 3) + Script{kReturn, " ", "M"},
       {"PREPARATI  PARTICOLARI", "Verdura : Carota", "Verdura : Cavolo",
        "Preparato : Sciroppo di cavolo rosso", "Verdura : Crescione", kMenu}},
      // Vitamina C, item 33: the fourth column, third row.
      {"Elements",
       Script{"6", " "} + Repeat(kRight, 3) + Script{kDown, kDown, kReturn, " ", "M"},
       {"Una doverosa precisazione", "Elemento :  Vitamina C", "elementi contenuti", kMenu}},
      {"Exit",
       {"8", "n", "8", "s"},
       {"Sei sicuro di voler abbandonare ? (s/n)", kMenu, "Sei sicuro"}},
  };
  return tours;
}

}  // namespace verdure::e2e
