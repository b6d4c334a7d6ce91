// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "system/shared_library.hpp"
#include "terminal/terminal_display.hpp"

// curses last: its macros must not reach the other headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

// The library's name in its stable interface, that of every ncurses 6 release; the terminfo
// functions come with it, from the library it depends on.
constexpr const char* kLibraryName = "libncursesw.so.6";
constexpr const char* kPackageName = "libncursesw6";

CursesLibrary LoadCurses() {
  // Never unloaded: the session's screens and entries live in it until the process ends.
  system::SharedLibrary library =
      system::SharedLibrary::Load(kLibraryName, system::SharedLibrary::Unloading::kNever);
  if (!library) {
    throw TerminalUnavailable(std::string("il terminale richiede la libreria ") + kLibraryName +
                              ",\nche non si trova: installa il pacchetto " + kPackageName + ".");
  }
  CursesLibrary curses;
#define VERDURE_CURSES_BIND(name) library.Bind(#name, curses.name);
  VERDURE_CURSES_FUNCTIONS(VERDURE_CURSES_BIND)
#undef VERDURE_CURSES_BIND
  library.Bind("cur_term", curses.current_terminal)
      .Bind("stdscr", curses.standard_screen)
      .Bind("curscr", curses.current_screen)
      .Bind("strnames", curses.string_names);
  if (!library.Complete()) {
    throw TerminalUnavailable(std::string("la libreria ") + kLibraryName +
                              " è troppo vecchia: manca " + library.missing() + ".");
  }
  return curses;
}

}  // namespace

const CursesLibrary& Curses() {
  // A failed load throws out of the initialisation, so the next call tries again.
  static const CursesLibrary curses = LoadCurses();
  return curses;
}

}  // namespace verdure::terminal
