// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/picture/block_symbols.hpp"

#include <array>
#include <cstdint>

namespace verdure::terminal {
namespace {

constexpr int kGrid = 8;  // samples of a cell, across and down
constexpr int kSampleCount = kGrid * kGrid;

// One bit per sample of a cell, row by row from the top left.
using Samples = std::uint64_t;

constexpr Samples kAllSamples = ~Samples{0};
constexpr Samples kEveryRow = 0x0101010101010101;  // the first sample of each row

// The number of samples in `samples`. Written out: on x86-64, std::popcount is a library call
// unless the program is built for newer processors, and a picture takes tens of thousands.
constexpr int CountOf(Samples samples) {
  samples -= (samples >> 1) & 0x5555555555555555;
  samples = (samples & 0x3333333333333333) + ((samples >> 2) & 0x3333333333333333);
  samples = (samples + (samples >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((samples * 0x0101010101010101) >> 56);
}

// The bottom `eighths` rows of the grid.
constexpr Samples LowerRows(int eighths) {
  return kAllSamples << (kGrid * (kGrid - eighths));
}
// The left `eighths` columns of the grid.
constexpr Samples LeftColumns(int eighths) {
  return ((Samples{1} << eighths) - 1) * kEveryRow;
}

constexpr Samples kUpperLeft = 0x000000000F0F0F0F;
constexpr Samples kUpperRight = kUpperLeft << 4;
constexpr Samples kLowerLeft = kUpperLeft << 32;
constexpr Samples kLowerRight = kUpperLeft << 36;

struct Symbol {
  char32_t character;
  Samples ink;          // the samples the symbol shows in its foreground
  char32_t complement;  // the symbol that shows `ink` in its background, or 0 where none does
};

// The symbols besides the blank, which shows a cell of one colour. A complement shows the
// same as its symbol with the colours swapped, so none needs a place of its own.
constexpr std::array kSymbols = {
    Symbol{U'▁', LowerRows(1), 0},
    Symbol{U'▂', LowerRows(2), 0},
    Symbol{U'▃', LowerRows(3), 0},
    Symbol{U'▄', LowerRows(4), U'▀'},
    Symbol{U'▅', LowerRows(5), 0},
    Symbol{U'▆', LowerRows(6), 0},
    Symbol{U'▇', LowerRows(7), U'▔'},
    Symbol{U'▏', LeftColumns(1), 0},
    Symbol{U'▎', LeftColumns(2), 0},
    Symbol{U'▍', LeftColumns(3), 0},
    Symbol{U'▌', LeftColumns(4), U'▐'},
    Symbol{U'▋', LeftColumns(5), 0},
    Symbol{U'▊', LeftColumns(6), 0},
    Symbol{U'▉', LeftColumns(7), U'▕'},
    Symbol{U'▘', kUpperLeft, U'▟'},
    Symbol{U'▝', kUpperRight, U'▙'},
    Symbol{U'▖', kLowerLeft, U'▜'},
    Symbol{U'▗', kLowerRight, U'▛'},
    Symbol{U'▚', kUpperLeft | kLowerRight, U'▞'},
    Symbol{U'▞', kUpperRight | kLowerLeft, U'▚'},
};

// The samples of a cell that show each of the four pixel values.
using SamplesByValue = std::array<Samples, 4>;

// How many samples of some part of a cell show each of the four pixel values.
using Counts = std::array<int, 4>;

// The pixel value most samples show, and how many do.
struct Majority {
  int value = 0;
  int count = 0;
};

Majority MajorityOf(const Counts& counts) {
  Majority majority;
  for (int value = 0; value < 4; ++value) {
    const int count = counts[static_cast<std::size_t>(value)];
    if (count > majority.count) majority = {value, count};
  }
  return majority;
}

// A cell as BestSymbol chooses it, and its symbol's complement (0 where there is none).
struct Choice {
  SymbolCell cell;
  char32_t complement = 0;
};

// The symbol and pixel values that match the most samples of a cell.
Choice BestSymbol(const SamplesByValue& by_value, bool unicode, console::PictureColours colours) {
  Counts totals{};
  std::array<int, 4> present{};  // the values the cell shows
  std::size_t present_count = 0;
  for (int value = 0; value < 4; ++value) {
    const auto index = static_cast<std::size_t>(value);
    totals[index] = CountOf(by_value[index]);
    if (totals[index] > 0) present[present_count++] = value;
  }
  const Majority blank = MajorityOf(totals);
  const int blank_colour = console::PictureColourOf(colours, blank.value);
  Choice best{{U' ', blank_colour, blank_colour}};
  // Most cells are of one colour, and shown best as a blank.
  if (!unicode || present_count == 1) return best;
  int best_matches = blank.count;
  const auto consider = [&](const Symbol& symbol, int matches, int ink, int paper) {
    if (matches <= best_matches) return;
    best_matches = matches;
    best = {{symbol.character, console::PictureColourOf(colours, ink),
             console::PictureColourOf(colours, paper)},
            symbol.complement};
  };
  for (const Symbol& symbol : kSymbols) {
    if (present_count == 2) {
      // The most common case, at one count a symbol: the samples of the first value that the
      // symbol shows in ink, and those of the second in paper, match; all others do with the
      // two values the other way round.
      const int first = present[0];
      const int second = present[1];
      const int mismatches = CountOf(by_value[static_cast<std::size_t>(first)] ^ symbol.ink);
      consider(symbol, kSampleCount - mismatches, first, second);
      consider(symbol, mismatches, second, first);
      continue;
    }
    Counts ink{};
    Counts paper{};
    for (std::size_t i = 0; i < present_count; ++i) {
      const auto value = static_cast<std::size_t>(present[i]);
      ink[value] = CountOf(by_value[value] & symbol.ink);
      paper[value] = totals[value] - ink[value];
    }
    const Majority ink_majority = MajorityOf(ink);
    const Majority paper_majority = MajorityOf(paper);
    consider(symbol, ink_majority.count + paper_majority.count, ink_majority.value,
             paper_majority.value);
  }
  return best;
}

// How many colour changes a cell in `foreground` on `background` needs after `previous`.
int ChangesAfter(const SymbolCell& previous, int foreground, int background) {
  return (foreground != previous.foreground ? 1 : 0) + (background != previous.background ? 1 : 0);
}

// The cell as it shows in the fewest colour changes after `previous`, the cell drawn before it:
// a blank keeps the foreground in force, which it does not show, and of a symbol and its
// complement the one that fits the colours in force is taken.
SymbolCell InColoursInForce(const Choice& choice, const SymbolCell& previous) {
  SymbolCell cell = choice.cell;
  if (cell.symbol == U' ') {
    cell.foreground = previous.foreground;
  } else if (choice.complement != 0 &&
             ChangesAfter(previous, cell.background, cell.foreground) <
                 ChangesAfter(previous, cell.foreground, cell.background)) {
    cell = {choice.complement, cell.background, cell.foreground};
  }
  return cell;
}

// Where the samples of `cells` cells across `pixels` pixels lie: `kGrid` a cell, each in the
// middle of its eighth of the cell.
std::vector<int> SamplePlaces(int cells, int pixels) {
  std::vector<int> places;
  for (int sample = 0; sample < cells * kGrid; ++sample) {
    places.push_back((2 * sample + 1) * pixels / (2 * cells * kGrid));
  }
  return places;
}

}  // namespace

std::vector<SymbolCell> PictureSymbols(const console::ScreenModel& model, int rows, int columns,
                                       bool unicode) {
  // A pixel's byte in the picture memory is the sum of its row's start and its column's part.
  std::vector<console::PixelPlace> across;
  for (const int x : SamplePlaces(columns, console::kPictureWidth))
    across.push_back(console::PixelPlaceOf(x, 0));
  std::vector<std::size_t> down;
  for (const int y : SamplePlaces(rows, console::kPictureHeight))
    down.push_back(console::PixelPlaceOf(0, y).offset);
  std::vector<SymbolCell> cells;
  cells.reserve(static_cast<std::size_t>(rows * columns));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The two bits of each sample's pixel value, each in a plane of its own.
      Samples high = 0;
      Samples low = 0;
      const console::PixelPlace* places = across.data() + column * kGrid;
      for (int j = 0; j < kGrid; ++j) {
        const std::uint8_t* row_bytes =
            model.picture.data() + down[static_cast<std::size_t>(row * kGrid + j)];
        unsigned row_high = 0;
        unsigned row_low = 0;
        for (int i = 0; i < kGrid; ++i) {
          const unsigned value = (row_bytes[places[i].offset] >> places[i].shift) & 0x3u;
          row_high |= (value >> 1) << i;
          row_low |= (value & 1u) << i;
        }
        high |= Samples{row_high} << (j * kGrid);
        low |= Samples{row_low} << (j * kGrid);
      }
      const SamplesByValue by_value = {~high & ~low, ~high & low, high & ~low, high & low};
      const SymbolCell previous = cells.empty() ? SymbolCell{} : cells.back();
      cells.push_back(
          InColoursInForce(BestSymbol(by_value, unicode, model.picture_colours), previous));
    }
  }
  return cells;
}

}  // namespace verdure::terminal
