// SPDX-License-Identifier: GPL-3.0-or-later
// Which back end the program starts on, from what was asked, the terminal it has and the
// displays its environment names.
#include "shell/back_end_choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace verdure::shell {
namespace {

using BackEnd = CommandLine::BackEnd;

// Puts a table of start-up situations through ChooseBackEnd and compares the back end it picks. A
// row sets only the clues that matter to it and leaves the others at their defaults. Together the
// rows fix a precedence: an explicit request, then a terminal, then a display that a built-in
// window can use, and the terminal again when nothing else fits.
struct Case {
  const char* name;
  BackEndClues clues;
  BackEnd expected;
};

// A request is returned as it stands: asking for a window yields kWindow even with window_built_in
// left unset.
TEST(BackEndChoice, FollowsTheRequestThenTheTerminalThenTheDisplay) {
  const Case kCases[] = {
      {"asked for the terminal without one",
       {.asked = BackEnd::kTerminal, .window_built_in = true, .display = ":0"},
       BackEnd::kTerminal},
      {"asked for the window on a terminal",
       {.asked = BackEnd::kWindow, .on_terminal = true, .window_built_in = true},
       BackEnd::kWindow},
      {"asked for a window that is not built in",
       {.asked = BackEnd::kWindow, .on_terminal = true},
       BackEnd::kWindow},
      {"a terminal and a display",
       {.on_terminal = true, .window_built_in = true, .display = ":0"},
       BackEnd::kTerminal},
      {"no terminal but an X display",
       {.window_built_in = true, .display = ":0"},
       BackEnd::kWindow},
      {"no terminal but a Wayland display",
       {.window_built_in = true, .wayland_display = "wayland-0"},
       BackEnd::kWindow},
      {"no terminal and empty display variables",
       {.window_built_in = true, .display = "", .wayland_display = ""},
       BackEnd::kTerminal},
      {"no terminal and no display", {.window_built_in = true}, BackEnd::kTerminal},
      {"no terminal, a display, no window built in", {.display = ":0"}, BackEnd::kTerminal},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ChooseBackEnd(c.clues), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace verdure::shell
