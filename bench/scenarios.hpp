// SPDX-License-Identifier: GPL-3.0-or-later
// The measurements, each run the same way on either program: start-up, the list's bar moves
// and whole screens, keys typed ahead, the wait for a key, and memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "bench/bar_move_floor.hpp"
#include "bench/menu_programs.hpp"
#include "bench/process_figures.hpp"
#include "bench/pty_session.hpp"

namespace verdure::bench {

// Times of many rounds, sorted.
class Durations {
 public:
  explicit Durations(std::vector<Clock::duration> samples);
  std::size_t count() const { return samples_.size(); }
  Clock::duration Median() const { return Percentile(50); }
  // The time that `percent` percent of the rounds took at most.
  Clock::duration Percentile(int percent) const;

 private:
  std::vector<Clock::duration> samples_;
};

struct StartUpFigures {
  Durations first_screen;  // from the fork to the first screen drawn whole
  Durations main_menu;     // to the main menu, each key typed the moment its screen is drawn
};

// The start-up of each program `runs` times, the programs taking turns, so that all meet the
// same load of the machine.
std::vector<StartUpFigures> MeasureStartUps(const std::vector<const MenuProgram*>& programs,
                                            int runs);

// From the fork to the first output of a program that writes one line and ends: what starting
// any program costs here.
Durations MeasureFirstOutput(const SessionOptions& options, int runs);

struct ListFigures {
  std::size_t list_screen_bytes = 0;  // the list as drawn on the way to it
  std::size_t repaint_bytes = 0;      // the list drawn whole again after a resize
  std::size_t first_move_bytes = 0;   // Down from the first item to the second
  std::optional<BarMoveFloor> first_move_floor;
  // A lap of single Down moves from the first item: the bytes of each, its floor (where the
  // program has a layout), and the screen after each (index k: after k moves, 0: before).
  std::vector<std::size_t> lap_bytes;
  std::vector<std::size_t> lap_floors;
  std::vector<Snapshot> screens_after_downs;
  // From typing Down or Up (alternately, between the first two items) to the moved bar shown.
  Durations key_to_screen{{}};
};

ListFigures MeasureList(const MenuProgram& program, int moves);

struct TypeAheadFigures {
  int keys = 0;
  Clock::duration settled{};  // from writing the keys to the last output
  std::size_t bytes = 0;
  bool right_item = false;  // the bar ended on the item that many moves lead to
  ProcessUsage idle;        // while the program then waits for a key
  std::chrono::seconds idle_time{};
  long peak_resident_kb = 0;  // after that, and after the program's tour
};

// On a fresh list: `keys` Down arrows written at once, then a wait of `idle_time` for a key,
// then the program's tour of its other screens.
TypeAheadFigures MeasureTypeAheadIdleAndMemory(const MenuProgram& program, const ListFigures& list,
                                               int keys, std::chrono::seconds idle_time);

}  // namespace verdure::bench
