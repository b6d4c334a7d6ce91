// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/display.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/program_end.hpp"
#include "terminal/charset.hpp"
#include "terminal/colours.hpp"
#include "terminal/curses_session.hpp"
#include "terminal/ending_signals.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/key_table.hpp"
#include "terminal/keys.hpp"
#include "terminal/layout.hpp"
#include "terminal/picture.hpp"
#include "terminal/screen_rows.hpp"
#include "terminal/signals.hpp"
#include "terminal/writer.hpp"

namespace verdure::terminal {

using terminal::CellArea;
using terminal::CellLook;
using terminal::RowPlan;

namespace {

// Ctrl-Z: in a terminal it stops the program, as the terminal's own suspend character would
// outside raw mode.
constexpr console::Key kStopKey = console::Key::Char(26);

// What poll() reports on a terminal that has hung up, whatever was asked for.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// The cell shape assumed where the terminal does not report its cells' size in pixels.
constexpr int kUsualCellWidth = 10;
constexpr int kUsualCellHeight = 20;

// All the bytes waiting on the terminal's input, read without waiting for more.
std::string ReadWaitingBytes(int fd) {
  std::string bytes;
  int waiting = 0;
  while (ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(waiting));
    const ssize_t count = read(fd, bytes.data() + start, static_cast<std::size_t>(waiting));
    bytes.resize(start + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    if (count <= 0) break;
  }
  return bytes;
}

// Whether bytes arrive on the terminal's input within `timeout`.
bool BytesArriveWithin(int fd, std::chrono::milliseconds timeout) {
  pollfd readable{fd, POLLIN, 0};
  int waiting = 0;
  return poll(&readable, 1, static_cast<int>(timeout.count())) > 0 &&
         ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

// A cell left blank in picture mode shows the picture; any other is text over it (the fatal
// error report).
bool HasText(const console::ScreenModel& model) {
  for (const console::Cell& cell : model.cells) {
    if (!console::IsBlank(cell.character)) return true;
  }
  return false;
}

}  // namespace

struct TerminalDisplay::State {
  explicit State(TerminalDevice device)
      : glyphs(terminal::PrepareLocale()),
        curses(device),
        writer(curses.output_fd(), curses.tier(), glyphs),
        key_table(curses.KeysBound()),
        keys_decoder([this](std::string_view bytes) { return key_table.Match(bytes); }),
        escape_delay(terminal::EscapeDelay(std::getenv("ESCDELAY"))),
        picture(environ, glyphs == terminal::GlyphSet::kUnicode) {
    for (std::size_t attribute = 0; attribute < looks.size(); ++attribute) {
      looks[attribute] =
          terminal::LookOf(static_cast<console::Attribute>(attribute), curses.tier());
    }
  }

  void Draw(const console::ScreenModel& model);
  void DrawText(const console::ScreenModel& model, const RowPlan& plan);
  void DrawPicture(const console::ScreenModel& model, const RowPlan& plan);
  void DrawTooSmall(const RowPlan& plan);
  void DrawTextOver(const console::ScreenModel& model, const RowPlan& plan);
  void PlaceCursorOnFocus(const RowPlan& plan);
  // `to_show_again`: the picture is drawn again next.
  void RemoveImage(bool to_show_again);
  void Act(terminal::ArrivedSignals arrived);
  void GiveBack();
  bool TakeKeys(console::KeyQueue& queue);
  void DropKeysWhileTooSmall();
  void WaitForInput();
  RowPlan Plan(const console::ScreenModel& model) const {
    return terminal::PlanRows(model, curses.line_count(), curses.column_count());
  }
  bool Fits() const { return Plan(shown).rows > 0; }
  // How the terminal shows around the screen and the picture: light grey on black, the PC's
  // own blank.
  CellLook Blank() const { return looks[console::MakeAttribute(console::kWhite, console::kBlack)]; }
  CellArea TextArea(int rows) const {
    return terminal::ShownArea(rows, curses.line_count(), curses.column_count());
  }

  terminal::GlyphSet glyphs;        // first: the locale must be set before ncurses starts
  terminal::EndingSignals endings;  // these two before ncurses, which then installs no
  terminal::SignalWatch signals;    // handlers of its own
  terminal::CursesSession curses;
  terminal::TerminalWriter writer;  // after the session, which loads the terminfo entry
  terminal::KeyTable key_table;
  terminal::KeyDecoder keys_decoder;
  std::chrono::milliseconds escape_delay;
  terminal::PictureRenderer picture;
  std::array<CellLook, 256> looks{};  // how each console::Attribute is drawn

  console::ScreenModel shown;  // the model as last drawn (or due while the terminal is too small)
  RowPlan shown_plan;          // the rows it was drawn in
  console::Focus focus;        // as last noted
  console::Focus shown_focus;  // where the cursor was left by the last frame drawn
  bool shown_once = false;
  bool repaint = true;     // the next drawing draws everything afresh
  bool too_small = false;  // the terminal shows the message of a terminal too small
};

// --- Drawing ---

void TerminalDisplay::State::Draw(const console::ScreenModel& model) {
  writer.SetSize(curses.line_count(), curses.column_count());
  const RowPlan plan = Plan(model);
  if (plan.rows == 0) {
    if (repaint || !too_small) DrawTooSmall(plan);
  } else {
    // The message goes as soon as the screen fits again; rows shown elsewhere are drawn anew.
    if (too_small || plan != shown_plan) repaint = true;
    too_small = false;
    if (model.mode == console::DisplayMode::kPicture) {
      DrawPicture(model, plan);
    } else {
      DrawText(model, plan);
    }
  }
  shown_plan = plan;
  shown.cells = model.cells;
  shown.mode = model.mode;
  if (model.mode == console::DisplayMode::kPicture) {
    shown.picture = model.picture;
    shown.picture_colours = model.picture_colours;
  }
  shown_once = true;
}

void TerminalDisplay::State::DrawTooSmall(const RowPlan& plan) {
  RemoveImage(true);
  writer.Clear(Blank());
  const std::vector<std::string> message =
      terminal::TooSmallMessage(curses.line_count(), curses.column_count(),
                                std::max(terminal::kLinesForEveryScreen, plan.needed));
  const int top = (curses.line_count() - static_cast<int>(message.size())) / 2;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int left = (curses.column_count() - static_cast<int>(message[i].size())) / 2;
    writer.PutText(top + static_cast<int>(i), left, message[i], Blank());
  }
  writer.Flush();
  repaint = false;
  too_small = true;
}

void TerminalDisplay::State::DrawText(const console::ScreenModel& model, const RowPlan& plan) {
  if (shown.mode == console::DisplayMode::kPicture) {
    // No trace of the picture may stay on the text screens.
    RemoveImage(false);
    repaint = true;
  }
  // The Console shows the model before every wait, most often unchanged.
  if (!repaint && model.cells == shown.cells && focus == shown_focus) return;
  if (repaint) writer.Clear(Blank());
  const CellArea area = TextArea(plan.rows);
  for (int row = 0; row < console::kRows; ++row) {
    const int line = plan.shown_as[static_cast<std::size_t>(row)];
    if (line == RowPlan::kDropped) continue;
    for (int column = 0; column < console::kColumns; ++column) {
      const console::Cell cell = model.At(row, column);
      if (!repaint && cell == shown.At(row, column)) continue;
      writer.PutGlyph(area.top + line, area.left + column, cell.character, looks[cell.attribute]);
    }
  }
  PlaceCursorOnFocus(plan);
  writer.Flush();
  repaint = false;
}

void TerminalDisplay::State::DrawPicture(const console::ScreenModel& model, const RowPlan& plan) {
  const bool unchanged =
      !repaint && shown.mode == console::DisplayMode::kPicture && shown.picture == model.picture &&
      shown.picture_colours == model.picture_colours && shown.cells == model.cells;
  if (unchanged) return;
  RemoveImage(true);
  writer.Clear(Blank());
  // Text over the picture is readable only where the picture is made of cells.
  const bool as_image = picture.protocol() != terminal::PictureProtocol::kSymbols &&
                        writer.CanSendAt() && !HasText(model);
  const int cell_width = curses.cell_width() > 0 ? curses.cell_width() : kUsualCellWidth;
  const int cell_height = curses.cell_height() > 0 ? curses.cell_height() : kUsualCellHeight;
  if (as_image) {
    // One row short of the bottom, so that the terminal never scrolls under the image.
    const CellArea area = terminal::PictureArea(curses.line_count() - 1, curses.column_count(),
                                                cell_width, cell_height);
    writer.SendAt(area.top, area.left,
                  picture.Image(model, area.rows, area.columns, cell_width, cell_height));
  } else {
    const CellArea area =
        terminal::PictureArea(curses.line_count(), curses.column_count(), cell_width, cell_height);
    const std::vector<terminal::SymbolCell> symbols =
        picture.Symbols(model, area.rows, area.columns);
    for (int row = 0; row < area.rows; ++row) {
      for (int column = 0; column < area.columns; ++column) {
        const terminal::SymbolCell& symbol =
            symbols[static_cast<std::size_t>(row * area.columns + column)];
        writer.PutSymbol(
            area.top + row, area.left + column, symbol.symbol,
            terminal::LookOf(symbol.foreground, symbol.background, false, curses.tier()));
      }
    }
    DrawTextOver(model, plan);
    PlaceCursorOnFocus(plan);
    writer.Flush();
  }
  repaint = false;
}

void TerminalDisplay::State::DrawTextOver(const console::ScreenModel& model, const RowPlan& plan) {
  // Each row's text is drawn from its first to its last character, blanks between words
  // included, so that it reads as one line over the picture.
  const CellArea area = TextArea(plan.rows);
  for (int row = 0; row < console::kRows; ++row) {
    const int line = plan.shown_as[static_cast<std::size_t>(row)];
    if (line == RowPlan::kDropped) continue;
    const console::TextSpan span = console::TextSpanOf(model, row);
    for (int column = span.first; column <= span.last; ++column) {
      const console::Cell cell = model.At(row, column);
      writer.PutGlyph(area.top + line, area.left + column, cell.character, looks[cell.attribute]);
    }
  }
}

void TerminalDisplay::State::PlaceCursorOnFocus(const RowPlan& plan) {
  shown_focus = focus;
  if (focus.kind == console::FocusKind::kNone || focus.row < 1 || focus.row > console::kRows ||
      focus.column < 1 || focus.column > console::kColumns) {
    return;
  }
  const int line = plan.shown_as[static_cast<std::size_t>(focus.row - 1)];
  if (line == RowPlan::kDropped) return;
  const CellArea area = TextArea(plan.rows);
  writer.PlaceCursor(area.top + line, area.left + focus.column - 1);
}

void TerminalDisplay::State::RemoveImage(bool to_show_again) {
  const std::string removal = picture.ImageRemoval(to_show_again);
  if (!removal.empty()) writer.SendAt(0, 0, removal);
}

// --- Signals ---

void TerminalDisplay::State::Act(terminal::ArrivedSignals arrived) {
  if (!arrived.Any()) return;
  if (arrived.stopped) {
    GiveBack();
    signals.StopUntilContinued();
    arrived.continued = true;
  }
  if (arrived.continued) {
    curses.Resume();
    writer.Forget();
    curses.TakeSize();
    repaint = true;
  }
  if (arrived.resized && curses.TakeSize()) {
    writer.Forget();
    repaint = true;
  }
  if (repaint && shown_once) Draw(shown);
}

void TerminalDisplay::State::GiveBack() {
  RemoveImage(false);
  writer.Restore();
  curses.Suspend();
}

// --- Keys ---

bool TerminalDisplay::State::TakeKeys(console::KeyQueue& queue) {
  console::KeyQueue keys;
  keys_decoder.Decode(ReadWaitingBytes(curses.input_fd()), keys);
  // A key's sequence cut short: its rest follows at once, or it was ESC on its own.
  while (keys_decoder.waiting()) {
    if (!BytesArriveWithin(curses.input_fd(), escape_delay)) {
      keys_decoder.StopWaiting(keys);
      break;
    }
    keys_decoder.Decode(ReadWaitingBytes(curses.input_fd()), keys);
  }
  // Ctrl-Z stops the program once the keys typed before it are read; those after it wait.
  const auto stop_keys = std::remove(keys.begin(), keys.end(), kStopKey);
  const bool stop_asked = stop_keys != keys.end();
  keys.erase(stop_keys, keys.end());
  if (stop_asked && signals.MayStop()) Act({.stopped = true});
  // Keys typed while the screen cannot be shown act on nothing the user can see, but some end
  // the program, as in any terminal program.
  if (!Fits()) {
    if (std::any_of(keys.begin(), keys.end(), terminal::EndsProgramWhileTooSmall)) {
      throw console::ProgramEnd{0};
    }
    return false;
  }
  if (keys.empty()) return false;
  queue.insert(queue.end(), keys.begin(), keys.end());
  return true;
}

void TerminalDisplay::State::DropKeysWhileTooSmall() {
  int waiting = 0;
  // Readable with nothing to read: the terminal is gone.
  if (ioctl(curses.input_fd(), FIONREAD, &waiting) != 0 || waiting == 0)
    throw console::ProgramEnd{1};
  console::KeyQueue dropped;
  TakeKeys(dropped);
}

void TerminalDisplay::State::WaitForInput() {
  pollfd fds[2] = {{curses.input_fd(), POLLIN, 0}, {signals.wake_fd(), POLLIN, 0}};
  if (poll(fds, 2, -1) < 0) return;  // a signal: the caller acts on it
  if (fds[1].revents != 0) return;
  int waiting = 0;
  const bool hung_up = (fds[0].revents & kHangUpEvents) != 0 ||
                       ((fds[0].revents & POLLIN) != 0 &&
                        (ioctl(curses.input_fd(), FIONREAD, &waiting) != 0 || waiting == 0));
  // Readable with nothing to read: the terminal is gone, and no key will ever come.
  if (hung_up) throw console::ProgramEnd{1};
}

// --- Display ---

TerminalDisplay::TerminalDisplay(TerminalDevice device) : state_(std::make_unique<State>(device)) {}

TerminalDisplay::~TerminalDisplay() {
  state_->RemoveImage(false);
  state_->writer.Restore();
}

void TerminalDisplay::Show(const console::ScreenModel& model) {
  state_->Act(state_->signals.TakeArrived());
  state_->Draw(model);
}

void TerminalDisplay::ReadKeys(console::KeyQueue& queue, bool wait) {
  for (;;) {
    state_->Act(state_->signals.TakeArrived());
    if (state_->TakeKeys(queue) || !wait) return;
    state_->WaitForInput();
  }
}

void TerminalDisplay::Bell() {
  state_->curses.Beep();
}

void TerminalDisplay::Pause(std::chrono::milliseconds duration) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + duration;
  for (;;) {
    state_->Act(state_->signals.TakeArrived());
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    // Keys typed meanwhile are left unread, but a hang-up ends the pause and the program. While
    // the terminal is too small they are read, to end the program at once where they ask to.
    const bool too_small = !state_->Fits();
    pollfd fds[2] = {{state_->signals.wake_fd(), POLLIN, 0},
                     {state_->curses.input_fd(), static_cast<short>(too_small ? POLLIN : 0), 0}};
    poll(fds, 2, static_cast<int>(left.count()));
    if ((fds[1].revents & kHangUpEvents) != 0) throw console::ProgramEnd{1};
    if (too_small && (fds[1].revents & POLLIN) != 0) state_->DropKeysWhileTooSmall();
  }
}

void TerminalDisplay::NoteFocus(const console::Focus& focus) {
  state_->focus = focus;
}

bool TerminalDisplay::HasColour() const {
  return state_->curses.tier() != terminal::ColourTier::kMonochrome;
}

}  // namespace verdure::terminal
