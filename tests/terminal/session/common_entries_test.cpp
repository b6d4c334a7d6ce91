// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of a terminfo entry against the entries of the terminals people have.
#include <gtest/gtest.h>

#include <string_view>

#include "terminal/session/terminfo_checks.hpp"

// terminfo last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

// The entries of the terminals people have all serve: the visual bell's long padding on the
// Linux console, for one, is never sent where the entry has an audible bell.
TEST(TerminfoChecks, TheEntriesOfCommonTerminalsServe) {
  const struct {
    const char* name;
    bool everywhere;  // in ncurses-base, on every system
  } entries[] = {
      {"linux", true},
      {"xterm", true},
      {"xterm-256color", true},
      {"vt100", true},
      {"screen", true},
      {"vt220", false},
      {"screen-256color", false},
      {"tmux-256color", false},
      {"rxvt-unicode-256color", false},
      {"putty", false},
      {"xterm-kitty", false},
      {"foot", false},
      {"konsole", false},
      {"gnome", false},
  };
  for (const auto& entry : entries) {
    int error = 0;
    if (Curses().setupterm(entry.name, 1, &error) != OK) {
      EXPECT_FALSE(entry.everywhere) << entry.name << " is not installed";
      continue;
    }
    EXPECT_EQ(UntrustedCapability(25), std::nullopt) << entry.name;
    Curses().del_curterm(Curses().terminal());
  }
}

}  // namespace
}  // namespace verdure::terminal
