/*
 * Runs the terminal through ncurses: starts it on copies of the device's descriptors, draws cells
 * and text into stdscr, and reads keys through a small window of its own. The Put methods change
 * only ncurses' memory; Update sends the differences to the terminal. SendAt writes around ncurses
 * and puts the cursor back where ncurses believes it to be. Suspend hands the terminal back, and
 * the first Update after Resume takes it again and repaints the whole screen.
 */
#include "console/terminal_curses.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/cp437.hpp"

// ncurses last: its macros must not reach the standard headers.
#include <curses.h>
#include <term.h>

namespace verdure::console::terminal {
namespace {

// How long ncurses waits after ESC for the rest of a key's sequence: long enough that an
// arrow key is never split, short enough that ESC on its own acts at once.
constexpr int kEscapeDelayMs = 20;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; both count as absent.
bool HasStringCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1));
}

std::string* g_sink = nullptr;  // where AppendToSink puts what tputs sends

// tputs gives its callback nothing but the byte, so the target string reaches it through g_sink,
// set only while AppendCapability runs.
int AppendToSink(int byte) {
  g_sink->push_back(static_cast<char>(byte));
  return byte;
}

void AppendCapability(std::string& out, const char* value) {
  g_sink = &out;
  tputs(value, 1, AppendToSink);
  g_sink = nullptr;
}

// Goes on after a short write with the bytes left, retries when a signal interrupts, and on a full
// non-blocking descriptor waits without limit until it takes bytes again.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd writable{fd, POLLOUT, 0};
      poll(&writable, 1, -1);
      continue;
    }
    if (written < 0) return;  // the terminal is gone: nobody is left to show anything to
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

attr_t AttributesOf(CellLook look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

// The stream owns a duplicate, so closing it leaves the caller's descriptor open.
std::FILE* OpenCopy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

void CursesSession::EndScreen::operator()(screen* ended) const {
  // The terminal's modes are restored before the screen is deleted; after Suspend that has already
  // been done.
  if (isendwin() == FALSE) endwin();
  delscreen(ended);
}

CursesSession::CursesSession(TerminalDevice device, GlyphSet glyphs)
    : device_(device), glyphs_(glyphs) {
  if (isatty(device.input_fd) == 0) {
    throw TerminalUnavailable(
        "l'ingresso standard non è un terminale: verdure va avviato in una finestra di "
        "terminale.");
  }
  if (isatty(device.output_fd) == 0) {
    throw TerminalUnavailable(
        "l'uscita standard non è un terminale: verdure va avviato in una finestra di "
        "terminale.");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnavailable(
        "la variabile d'ambiente TERM non è impostata, quindi il tipo di terminale non è noto.");
  }
  input_.reset(OpenCopy(device.input_fd, "r"));
  output_.reset(OpenCopy(device.output_fd, "w"));
  // The size the terminal reports wins over LINES and COLUMNS left in the environment.
  use_tioctl(TRUE);
  if (input_ && output_) screen_.reset(newterm(term, output_.get(), input_.get()));
  if (!screen_) {
    throw TerminalUnavailable("il tipo di terminale \"" + std::string(term) +
                              "\" (variabile TERM) non è conosciuto: manca la sua descrizione "
                              "terminfo.");
  }
  if (!HasStringCapability("cup")) {
    throw TerminalUnavailable("il terminale \"" + std::string(term) +
                              "\" non sa spostare il cursore: serve un terminale a schermo "
                              "intero.");
  }
  set_escdelay(kEscapeDelayMs);
  // Raw mode hands over Ctrl-C and Ctrl-Z as keys instead of signals.
  raw();
  noecho();
  nonl();
  curs_set(0);
  leaveok(stdscr, TRUE);
  // Keys are read from a separate 1x1 window because wget_wch refreshes the window it reads from,
  // which on stdscr could show a half-drawn screen.
  keyboard_ = newwin(1, 1, 0, 0);
  keypad(keyboard_, TRUE);
  nodelay(keyboard_, TRUE);
  intrflush(keyboard_, FALSE);
  SetUpColours();
  ReadCellSize();
}

CursesSession::~CursesSession() {
  // The window goes before the members do, while its screen still exists.
  delwin(keyboard_);
}

void CursesSession::SetUpColours() {
  if (!has_colors()) return;
  start_color();
  tier_ = ChooseColourTier(true, COLORS, COLOR_PAIRS);
  if (tier_ == ColourTier::kMonochrome) return;
  const PairColours zero = ColoursOfPair(0, tier_);
  // Pair 0 holds ncurses' default colours and is set through them, so the loop below starts at 1.
  assume_default_colors(zero.foreground, zero.background);
  for (int pair = 1; pair < PairCount(tier_); ++pair) {
    const PairColours colours = ColoursOfPair(pair, tier_);
    init_extended_pair(pair, colours.foreground, colours.background);
  }
}

void CursesSession::ReadCellSize() {
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return;
  }
  // 640 pixels over 80 columns give 8; a terminal that reports no pixel size gives 0.
  cell_width_ = size.ws_xpixel / size.ws_col;
  cell_height_ = size.ws_ypixel / size.ws_row;
}

int CursesSession::line_count() const {
  return LINES;
}
int CursesSession::column_count() const {
  return COLS;
}

void CursesSession::Clear() {
  werase(stdscr);
  // Makes the next Update repaint from an empty terminal, which also removes what SendAt put there
  // without ncurses knowing.
  clearok(curscr, TRUE);
}

void CursesSession::PutGlyph(int row, int column, std::uint8_t character, CellLook look) {
  if (glyphs_ == GlyphSet::kUnicode) {
    PutSymbol(row, column, cp437::kGlyphs[character], look);
    return;
  }
  const AsciiGlyph glyph = AsciiGlyphOf(character);
  const chtype shown =
      glyph.line_drawing != 0 ? NCURSES_ACS(glyph.line_drawing) : static_cast<chtype>(glyph.ascii);
  mvwaddch(stdscr, row, column,
           shown | AttributesOf(look) | static_cast<chtype>(COLOR_PAIR(look.pair)));
}

void CursesSession::PutSymbol(int row, int column, char32_t symbol, CellLook look) {
  const wchar_t text[2] = {static_cast<wchar_t>(symbol), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, AttributesOf(look), static_cast<short>(look.pair), nullptr);
  mvwadd_wch(stdscr, row, column, &cell);
}

void CursesSession::PutText(int row, int column, std::string_view text) {
  // Cut at the right edge so that it does not wrap: with 80 columns, column 75 leaves room for 5
  // bytes.
  const int room = COLS - column;
  if (row < 0 || row >= LINES || room <= 0) return;
  const std::string line(text.substr(0, static_cast<std::size_t>(room)));
  mvwaddnstr(stdscr, row, column, line.c_str(), static_cast<int>(line.size()));
}

void CursesSession::Update() {
  wnoutrefresh(stdscr);
  doupdate();
}

bool CursesSession::CanSendAt() const {
  return HasStringCapability("sc") && HasStringCapability("rc");
}

void CursesSession::SendAt(int row, int column, std::string_view bytes) {
  std::string out;
  AppendCapability(out, tigetstr("sc"));
  AppendCapability(out, tiparm(tigetstr("cup"), row, column));
  out += bytes;
  AppendCapability(out, tigetstr("rc"));
  // What ncurses has buffered goes out first, because WriteAll bypasses the stream.
  std::fflush(output_.get());
  WriteAll(fileno(output_.get()), out);
}

bool CursesSession::TakeSize() {
  // Read before the comparison, since a font change can alter the cell's pixels while the rows and
  // columns stay the same.
  ReadCellSize();
  winsize size{};
  if (ioctl(device_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return false;
  }
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  resize_term(size.ws_row, size.ws_col);
  return true;
}

std::optional<RawKey> CursesSession::ReadKey() {
  wint_t value = 0;
  const int status = wget_wch(keyboard_, &value);
  // With nodelay set, ERR comes at once when no key waits. Below, KEY_CODE_YES tells ncurses' key
  // codes from characters, whose numbers overlap.
  if (status == ERR) return std::nullopt;
  return RawKey{status == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
}

void CursesSession::Beep() {
  beep();
}

void CursesSession::Suspend() {
  if (isendwin() == FALSE) endwin();
}

void CursesSession::Resume() {
  clearok(curscr, TRUE);
}

}  // namespace verdure::console::terminal
