// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/preparation_map.hpp"

namespace verdure::datafiles {

const std::array<PreparationRecord, 28> kPreparationMap = {{
    {&kPreparationsFile, 1},   // 1 Aglio
    {&kPreparationsFile, 2},   // 2 Asparagi
    {&kPreparationsFile, 3},   // 3 Avena
    {&kPreparationsFile, 4},   // 4 Barbabietola
    {&kPreparationsFile, 5},   // 5 Basilico
    {&kPreparationsFile, 6},   // 6 Carciofo
    {&kPreparationsFile, 7},   // 7 Carota
    {&kPreparations2File, 1},  // 8 Cavolo
    {&kPreparationsFile, 8},   // 9 Ceci
    {&kPreparationsFile, 9},   // 10 Cicoria
    {&kPreparations2File, 2},  // 11 Cipolla
    {&kPreparations1File, 1},  // 12 Crescione
    {&kPreparations1File, 2},  // 13 Fagioli
    {&kPreparationsFile, 10},  // 14 Fagiolini
    {&kPreparations1File, 3},  // 15 Fava
    {&kPreparations1File, 4},  // 16 Finocchio
    {&kPreparationsFile, 11},  // 17 Grano
    {&kPreparations1File, 5},  // 18 Lattuga
    {&kPreparations1File, 6},  // 19 Mais
    {&kPreparationsFile, 12},  // 20 Menta
    {&kPreparationsFile, 13},  // 21 Orzo
    {&kPreparationsFile, 14},  // 22 Pomodoro
    {&kPreparationsFile, 15},  // 23 Porro
    {&kPreparations2File, 3},  // 24 Prezzemolo
    {&kPreparations2File, 4},  // 25 Rapa
    {&kPreparationsFile, 16},  // 26 Rosmarino
    {&kPreparations1File, 7},  // 27 Salvia
    {&kPreparations2File, 5},  // 28 Sedano
}};

}  // namespace verdure::datafiles
