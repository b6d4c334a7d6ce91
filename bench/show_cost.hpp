// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs a TerminalDisplay on a pseudo-terminal to bring the terminal up to date: the
// bytes it sends and the time Show() takes, for benchmarks of any screen change.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "harness/display_pty.hpp"

namespace verdure::bench {

// The bytes the display sends to show `model` after what it showed before.
std::size_t BytesToShow(pty::DisplayInPty& pty, const console::ScreenModel& model);

struct Timing {
  std::chrono::nanoseconds median{};
  std::chrono::nanoseconds mean{};
  std::chrono::nanoseconds slowest{};
};

// Times Show(`after`) on a display showing `before`, `rounds` times over; the output of every
// round is read off before the next, outside the time.
Timing TimeChange(pty::DisplayInPty& pty, const console::ScreenModel& before,
                  const console::ScreenModel& after, int rounds);

// One row of the printed table; empty fields print as "-".
struct Figure {
  std::string what;
  std::string bytes;
  std::string time;
};

std::string Microseconds(std::chrono::nanoseconds time);
void PrintTable(const std::string& title, const std::vector<Figure>& figures);

}  // namespace verdure::bench
