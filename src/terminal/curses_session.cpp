// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/curses_session.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "terminal/colour_environment.hpp"
#include "terminal/terminfo.hpp"

// ncurses last: its macros must not reach the standard headers.
#include <curses.h>
#include <term.h>

namespace verdure::terminal {
namespace {

std::FILE* OpenCopy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

void CursesSession::EndScreen::operator()(screen* ended) const {
  if (isendwin() == FALSE) endwin();
  delscreen(ended);
}

CursesSession::CursesSession(TerminalDevice device) : device_(device), restore_(device.output_fd) {
  if (isatty(device.input_fd) == 0) {
    throw TerminalUnavailable(
        "l'ingresso standard non è un terminale (va avviato in un terminale).");
  }
  if (isatty(device.output_fd) == 0) {
    throw TerminalUnavailable("l'uscita standard non è un terminale (va avviato in un terminale).");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnavailable(
        "la variabile TERM non è impostata: il tipo di terminale non è noto.");
  }
  input_.reset(OpenCopy(device.input_fd, "r"));
  output_.reset(OpenCopy(device.output_fd, "w"));
  // The size the terminal reports wins over LINES and COLUMNS left in the environment.
  use_tioctl(TRUE);
  if (input_ && output_) screen_.reset(newterm(term, output_.get(), input_.get()));
  if (!screen_) {
    throw TerminalUnavailable("tipo di terminale sconosciuto: \"" + std::string(term) +
                              "\" (TERM).");
  }
  if (!StringCapability("cup")) {
    throw TerminalUnavailable("il terminale \"" + std::string(term) +
                              "\" non sposta il cursore: serve uno a schermo intero.");
  }
  restore_.PrepareSequences(LINES);
  restore_.SetTaken(true);
  raw();
  noecho();
  nonl();
  curs_set(0);
  leaveok(stdscr, TRUE);
  keypad(stdscr, TRUE);
  ChooseColours();
  ReadCellSize();
  Enter();
}

void CursesSession::ChooseColours() {
  // ncurses' colour pairs are not needed, as the writer sends colours itself: the tier comes
  // from the terminfo entry's counts, and from NO_COLOR and COLORTERM.
  tier_ = ColourTierInEnvironment(
      ChooseColourTier(has_colors() == TRUE, tigetnum("colors"), tigetnum("pairs")),
      std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
}

void CursesSession::Enter() {
  clearok(curscr, TRUE);
  doupdate();
}

void CursesSession::ReadCellSize() {
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return;
  }
  cell_width_ = size.ws_xpixel / size.ws_col;
  cell_height_ = size.ws_ypixel / size.ws_row;
}

int CursesSession::line_count() const {
  return LINES;
}
int CursesSession::column_count() const {
  return COLS;
}

bool CursesSession::TakeSize() {
  ReadCellSize();
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return false;
  }
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  resize_term(size.ws_row, size.ws_col);
  restore_.PrepareSequences(LINES);
  return true;
}

std::vector<BoundKey> CursesSession::KeysBound() const {
  // The codes above KEY_MAX are those ncurses gives the entry's keys of its own names (kUP5).
  constexpr int kLastKeyCode = 2 * KEY_MAX;
  std::vector<BoundKey> keys;
  for (int code = KEY_MIN; code <= kLastKeyCode; ++code) {
    for (int count = 0;; ++count) {
      char* sequence = keybound(code, count);
      if (sequence == nullptr) break;
      keys.push_back({sequence, code});
      std::free(sequence);
    }
  }
  return keys;
}

void CursesSession::Beep() {
  beep();
}

void CursesSession::Suspend() {
  if (isendwin() == FALSE) endwin();
  restore_.SetTaken(false);
}

void CursesSession::Resume() {
  restore_.SetTaken(true);
  Enter();
  // Giving the terminal back switched its keypad to the shell's mode.
  keypad(stdscr, TRUE);
}

}  // namespace verdure::terminal
