// SPDX-License-Identifier: GPL-3.0-or-later
// ncursesw and its terminfo library, loaded when the terminal is first asked for.
//
// The program links no curses: loading it costs every start a quarter of a millisecond,
// which the line mode, --help and the window never need. Only the headers are used to
// build; the functions and variables the back end uses are looked up here (dlopen), once.
// Include this header after every other: curses' macros must not reach the standard headers.
#pragma once

#include <curses.h>
#include <term.h>

namespace verdure::terminal {

// Every curses and terminfo function the back end calls.
#define VERDURE_CURSES_FUNCTIONS(F) \
  F(beep)                           \
  F(clearok)                        \
  F(curs_set)                       \
  F(del_curterm)                    \
  F(delscreen)                      \
  F(doupdate)                       \
  F(endwin)                         \
  F(has_colors)                     \
  F(isendwin)                       \
  F(key_defined)                    \
  F(keypad)                         \
  F(leaveok)                        \
  F(newterm)                        \
  F(noecho)                         \
  F(nonl)                           \
  F(raw)                            \
  F(setupterm)                      \
  F(tigetflag)                      \
  F(tigetnum)                       \
  F(tigetstr)                       \
  F(tiparm)                         \
  F(use_env)                        \
  F(use_tioctl)

struct CursesLibrary {
#define VERDURE_CURSES_POINTER(name) decltype(&::name) name = nullptr;
  VERDURE_CURSES_FUNCTIONS(VERDURE_CURSES_POINTER)
#undef VERDURE_CURSES_POINTER

  // The library's variables, by their addresses.
  TERMINAL** current_terminal = nullptr;              // cur_term: the entry setupterm loaded
  WINDOW** standard_screen = nullptr;                 // stdscr
  WINDOW** current_screen = nullptr;                  // curscr
  NCURSES_CONST char* const* string_names = nullptr;  // strnames: the string capabilities

  // The entry setupterm loaded last; null before it.
  TERMINAL* terminal() const {
    return *current_terminal;
  }
};

// The library, loaded at the first call and kept for the life of the process; throws
// TerminalUnavailable where it is missing or lacks a function.
const CursesLibrary& Curses();

}  // namespace verdure::terminal
