// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/session/curses_session.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/screen_model.hpp"
#include "terminal/output/colour_environment.hpp"
#include "terminal/session/terminfo.hpp"
#include "terminal/session/terminfo_checks.hpp"

// ncurses last: its macros must not reach the standard headers.
#include "terminal/session/curses_library.hpp"

namespace verdure::terminal {
namespace {

// The largest size taken from the terminal: the program shows 80x25 cells, centred, and
// nothing it keeps grows with more; a larger report is read as this.
constexpr int kLargestLines = 1000;
constexpr int kLargestColumns = 1000;
// The largest character cell taken from the terminal's report, in pixels.
constexpr int kLargestCellPixels = 64;

// ncurses keeps three screens of the terminal's size, though it draws nothing here; it is
// told the program's own screen size instead, whatever the terminal reports, through the
// variables it reads at the start (put back as they were at once).
class CursesScreenSize {
 public:
  CursesScreenSize() {
    Keep("LINES", lines_);
    Keep("COLUMNS", columns_);
    setenv("LINES", std::to_string(console::kRows).c_str(), 1);
    setenv("COLUMNS", std::to_string(console::kColumns).c_str(), 1);
    Curses().use_env(TRUE);
    Curses().use_tioctl(FALSE);
  }
  ~CursesScreenSize() {
    PutBack("LINES", lines_);
    PutBack("COLUMNS", columns_);
  }
  CursesScreenSize(const CursesScreenSize&) = delete;
  CursesScreenSize& operator=(const CursesScreenSize&) = delete;

 private:
  static void Keep(const char* name, std::optional<std::string>& kept) {
    if (const char* value = std::getenv(name)) kept = value;
  }
  static void PutBack(const char* name, const std::optional<std::string>& kept) {
    if (kept) {
      setenv(name, kept->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> lines_;
  std::optional<std::string> columns_;
};

TerminalUnavailable UnknownTerminal(const char* term) {
  return TerminalUnavailable("tipo di terminale sconosciuto: \"" + std::string(term) +
                             "\" (TERM).");
}

std::FILE* OpenCopy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

void CursesSession::EndScreen::operator()(screen* ended) const {
  const CursesLibrary& curses = Curses();
  if (curses.isendwin() == FALSE) curses.endwin();
  curses.delscreen(ended);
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
  // The entry is read and checked before ncurses starts on it: ncurses expands and sends
  // capabilities as it starts.
  const CursesLibrary& curses = Curses();
  int setup_error = 0;
  if (curses.setupterm(term, device.output_fd, &setup_error) != OK) {
    throw UnknownTerminal(term);
  }
  // Where the terminal reports no size, its terminfo entry's.
  if (curses.tigetnum("lines") > 0 && curses.tigetnum("cols") > 0) {
    lines_ = std::min(curses.tigetnum("lines"), kLargestLines);
    columns_ = std::min(curses.tigetnum("cols"), kLargestColumns);
  }
  TakeSize();
  const std::optional<std::string> untrusted = UntrustedCapability(console::kRows);
  const bool addresses_cursor = StringCapability("cup") != nullptr;
  if (!untrusted && addresses_cursor) {
    // From here on a signal that ends the program gives the terminal back.
    restore_.PrepareSequences(lines_);
    restore_.SetTaken(true);
  }
  curses.del_curterm(curses.terminal());
  if (untrusted) {
    throw TerminalUnavailable("terminfo di \"" + std::string(term) + "\" inadatto: " + *untrusted +
                              ".");
  }
  if (!addresses_cursor) {
    throw TerminalUnavailable("il terminale \"" + std::string(term) +
                              "\" non sposta il cursore: serve uno a schermo intero.");
  }
  input_.reset(OpenCopy(device.input_fd, "r"));
  output_.reset(OpenCopy(device.output_fd, "w"));
  if (input_ && output_) {
    const CursesScreenSize screen_size;
    screen_.reset(curses.newterm(term, output_.get(), input_.get()));
  }
  if (!screen_) {
    restore_.SetTaken(false);
    throw UnknownTerminal(term);
  }
  curses.raw();
  curses.noecho();
  curses.nonl();
  curses.curs_set(0);
  curses.leaveok(*curses.standard_screen, TRUE);
  curses.keypad(*curses.standard_screen, TRUE);
  ChooseColours();
  ReadCellSize();
  Enter();
}

void CursesSession::ChooseColours() {
  // ncurses' colour pairs are not needed, as the writer sends colours itself: the tier comes
  // from the terminfo entry's counts, and from NO_COLOR and COLORTERM.
  const CursesLibrary& curses = Curses();
  tier_ =
      ColourTierInEnvironment(ChooseColourTier(curses.has_colors() == TRUE,
                                               curses.tigetnum("colors"), curses.tigetnum("pairs")),
                              std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
}

void CursesSession::Enter() {
  const CursesLibrary& curses = Curses();
  curses.clearok(*curses.current_screen, TRUE);
  curses.doupdate();
}

void CursesSession::ReadCellSize() {
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return;
  }
  cell_width_ = std::min(size.ws_xpixel / size.ws_col, kLargestCellPixels);
  cell_height_ = std::min(size.ws_ypixel / size.ws_row, kLargestCellPixels);
}

bool CursesSession::TakeSize() {
  ReadCellSize();
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return false;
  }
  // The terminal's size is the program's own: ncurses draws nothing and needs none.
  const int taken_lines = std::min<int>(size.ws_row, kLargestLines);
  const int taken_columns = std::min<int>(size.ws_col, kLargestColumns);
  if (taken_lines == lines_ && taken_columns == columns_) return false;
  lines_ = taken_lines;
  columns_ = taken_columns;
  restore_.PrepareSequences(lines_);
  return true;
}

std::vector<BoundKey> CursesSession::KeysBound() const {
  // Every key sequence ncurses bound comes from one of the entry's key capabilities (their
  // names start with "k", the entry's own extended ones such as kUP5 too), so the
  // capabilities are read and each asked for its code. Asking ncurses for each code's
  // sequences instead walks its whole table some 800 times, most of the start-up's work.
  const CursesLibrary& curses = Curses();
  std::vector<BoundKey> keys;
  const TERMTYPE& entry = curses.terminal()->type;
  const int standard = entry.num_Strings - entry.ext_Strings;
  for (int index = 0; index < entry.num_Strings; ++index) {
    const char* name =
        index < standard
            ? curses.string_names[index]
            : entry.ext_Names[entry.ext_Booleans + entry.ext_Numbers + index - standard];
    if (name == nullptr || name[0] != 'k') continue;
    const char* sequence = StringCapability(name);
    if (sequence == nullptr) continue;
    const int code = curses.key_defined(sequence);
    if (code > 0) keys.push_back({sequence, code});
  }
  return keys;
}

void CursesSession::Beep() {
  Curses().beep();
}

void CursesSession::Suspend() {
  const CursesLibrary& curses = Curses();
  if (curses.isendwin() == FALSE) curses.endwin();
  restore_.SetTaken(false);
}

void CursesSession::Resume() {
  restore_.SetTaken(true);
  Enter();
  // Giving the terminal back switched its keypad to the shell's mode.
  const CursesLibrary& curses = Curses();
  curses.keypad(*curses.standard_screen, TRUE);
}

}  // namespace verdure::terminal
