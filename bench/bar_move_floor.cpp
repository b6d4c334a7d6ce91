// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bar_move_floor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "bench/pty_session.hpp"
#include "console/cp437.hpp"
#include "terminal/output/colours.hpp"
#include "terminal/session/terminfo.hpp"

// ncurses last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::bench {
namespace {

// The terminfo entry of `term`, loaded once.
void LoadTerminfo(const std::string& term) {
  static std::string loaded;
  // A repeated call for the same terminal type returns here, so the lookup runs again only when
  // the type changes.
  if (loaded == term) return;
  const int null_device = open("/dev/null", O_WRONLY);
  int error = 0;
  // Passing `&error` makes setupterm return its failure instead of printing a message and ending
  // the process.
  const int status = terminal::Curses().setupterm(term.c_str(), null_device, &error);
  close(null_device);
  if (status != OK) throw BenchFailure("no terminfo entry for " + term);
  // Recorded only after success, so a type that failed is looked up again on the next call.
  loaded = term;
}

// Bytes in the capability `name` once its parameters are filled in. A capability that takes one
// parameter, such as setaf, ignores `second`. A missing one throws, since counting it as 0 would
// make the floor too low.
std::size_t CapabilityLength(const char* name, int first, int second = 0) {
  const char* capability = terminal::StringCapability(name);
  const char* expanded =
      capability != nullptr ? terminal::Curses().tiparm(capability, first, second) : nullptr;
  if (expanded == nullptr) throw BenchFailure("the terminal lacks a capability the floor needs");
  return std::string_view(expanded).size();
}

struct BarCost {
  std::size_t cursor;
  std::size_t colours;
  std::size_t glyphs;
};

BarCost CostOfBar(const selector::Bar& bar, console::Attribute attribute,
                  const pty::VirtualTerminal& terminal) {
  using terminal::ColourTier;
  using terminal::TerminalColourOf;
  // cup takes the row before the column, both from 0: on an xterm, y 9 and x 4 give ESC[10;5H, 7
  // bytes.
  BarCost cost{CapabilityLength("cup", bar.y, bar.x),
               CapabilityLength(
                   "setaf", TerminalColourOf(console::ForegroundOf(attribute), ColourTier::k256)) +
                   CapabilityLength("setab", TerminalColourOf(console::BackgroundOf(attribute),
                                                              ColourTier::k256)),
               0};
  for (int column = bar.x; column < bar.x + bar.width; ++column) {
    std::string glyph;
    cp437::AppendUtf8(glyph, terminal.Cell(bar.y, column).character);
    // Counts UTF-8 bytes, not cells: a letter adds 1, a box-drawing character 3.
    cost.glyphs += glyph.size();
  }
  return cost;
}

}  // namespace

BarMoveFloor FloorOfBarMove(const std::string& term, const selector::ListLayout& layout, int from,
                            int to, const pty::VirtualTerminal& terminal) {
  // Must come before the costs, which read their capabilities from the entry loaded here.
  LoadTerminfo(term);
  // One screen serves both bars, because only the characters are read from it; the colours come
  // from the layout.
  const BarCost old_bar = CostOfBar(selector::BarOf(layout, from), layout.normal, terminal);
  const BarCost new_bar = CostOfBar(selector::BarOf(layout, to), layout.highlight, terminal);
  BarMoveFloor floor;
  for (const BarCost& bar : {old_bar, new_bar}) {
    floor.bytes += bar.cursor + bar.colours + bar.glyphs;
    // Empty only before the first bar, so the " + " stands between the two.
    if (!floor.breakdown.empty()) floor.breakdown += " + ";
    floor.breakdown += "(" + std::to_string(bar.cursor) + " cursor + " +
                       std::to_string(bar.colours) + " colour + " + std::to_string(bar.glyphs) +
                       " glyphs)";
  }
  return floor;
}

}  // namespace verdure::bench
