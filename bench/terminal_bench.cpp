// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal back end sends and how long it takes: a whole screen (the main menu) and
// the repaint of one 24-cell stretch of a row, the list selector's bar, on an 80x25
// xterm-256color pseudo-terminal.
#include <string>

#include "bench/show_cost.hpp"
#include "console/console.hpp"
#include "headless/headless_display.hpp"
#include "shell/main_menu.hpp"

namespace verdure::bench {
namespace {

constexpr int kRounds = 2000;

// The main menu as the program draws it.
console::ScreenModel MainMenu() {
  headless::HeadlessDisplay headless;
  console::Console console(headless);
  try {
    shell::ShowMainMenu(console);
  } catch (const headless::ScriptExhausted&) {
    // The menu is drawn and waits for a choice.
  }
  return console.model();
}

int Run() {
  const console::ScreenModel menu = MainMenu();
  console::ScreenModel bar = menu;
  for (int column = 4; column < 28; ++column) bar.At(4, column).attribute = 0x61;

  pty::DisplayInPty pty;
  const std::size_t setup = pty.TakeOutput().size();
  const std::size_t full_screen = BytesToShow(pty, menu);
  const std::size_t bar_on = BytesToShow(pty, bar);
  const std::size_t bar_off = BytesToShow(pty, menu);
  const std::size_t unchanged = BytesToShow(pty, menu);

  const Timing full_time = TimeChange(pty, console::ScreenModel{}, menu, kRounds);
  const Timing bar_time = TimeChange(pty, menu, bar, kRounds);
  const Timing same_time = TimeChange(pty, menu, menu, kRounds);

  const auto time = [](const Timing& timing) {
    return Microseconds(timing.median) + " median, " + Microseconds(timing.mean) + " mean, " +
           Microseconds(timing.slowest) + " slowest";
  };
  PrintTable("TerminalDisplay on an 80x25 xterm-256color pseudo-terminal (" +
                 std::to_string(kRounds) + " rounds a time)",
             {
                 {"setting up the terminal", std::to_string(setup), ""},
                 {"main menu, whole screen", std::to_string(full_screen), time(full_time)},
                 {"24-cell attribute stretch painted", std::to_string(bar_on), time(bar_time)},
                 {"24-cell attribute stretch painted back", std::to_string(bar_off), ""},
                 {"nothing changed", std::to_string(unchanged), time(same_time)},
             });
  return 0;
}

}  // namespace
}  // namespace verdure::bench

int main() {
  return verdure::bench::Run();
}
