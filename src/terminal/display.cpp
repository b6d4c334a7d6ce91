#include "terminal/display.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "console/program_end.hpp"
#include "terminal/colours.hpp"
#include "terminal/curses_session.hpp"
#include "terminal/glyphs.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/layout.hpp"
#include "terminal/picture.hpp"
#include "terminal/signals.hpp"
#include "terminal/writer.hpp"

namespace verdure::terminal {

using terminal::CellArea;
using terminal::CellLook;

namespace {

// What poll() reports on a terminal that has hung up, whatever was asked for.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// How long the rest of a key's sequence is waited for after ESC: long enough that an arrow key
// is never split, short enough that ESC on its own acts at once.
constexpr std::chrono::milliseconds kEscapeDelay{20};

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
        keys_decoder([this](const std::string& sequence) { return curses.KeyCodeOf(sequence); }),
        picture(environ, glyphs == terminal::GlyphSet::kUnicode) {
    for (std::size_t attribute = 0; attribute < looks.size(); ++attribute) {
      looks[attribute] =
          terminal::LookOf(static_cast<console::Attribute>(attribute), curses.tier());
    }
  }

  void Draw(const console::ScreenModel& model);
  void DrawText(const console::ScreenModel& model);
  void DrawPicture(const console::ScreenModel& model);
  void DrawTooSmall();
  void DrawTextOver(const console::ScreenModel& model);
  void RemoveImage();
  void Act(terminal::ArrivedSignals arrived);
  void GiveBack();
  bool TakeKeys(console::KeyQueue& queue);
  void WaitForInput();
  bool Fits() const { return terminal::ScreenFits(curses.line_count(), curses.column_count()); }
  // How the terminal shows around the screen and the picture: light grey on black, the PC's
  // own blank.
  CellLook Blank() const { return looks[console::MakeAttribute(console::kWhite, console::kBlack)]; }
  CellArea TextArea() const {
    return terminal::ScreenArea(curses.line_count(), curses.column_count());
  }

  terminal::GlyphSet glyphs;      // first: the locale must be set before ncurses starts
  terminal::SignalWatch signals;  // before ncurses, which then installs no handlers of its own
  terminal::CursesSession curses;
  terminal::TerminalWriter writer;  // after the session, which loads the terminfo entry
  terminal::KeyDecoder keys_decoder;
  terminal::PictureRenderer picture;
  std::array<CellLook, 256> looks{};  // how each Attribute is drawn

  console::ScreenModel shown;  // the model as last drawn (or due while the terminal is too small)
  bool shown_once = false;
  bool repaint = true;       // the next drawing draws everything afresh
  bool image_shown = false;  // an image in a graphics protocol is on the terminal
};

// --- Drawing ---

void TerminalDisplay::State::Draw(const console::ScreenModel& model) {
  writer.SetSize(curses.line_count(), curses.column_count());
  if (!Fits()) {
    if (repaint) DrawTooSmall();
  } else if (model.mode == console::DisplayMode::kPicture) {
    DrawPicture(model);
  } else {
    DrawText(model);
  }
  shown.cells = model.cells;
  shown.mode = model.mode;
  if (model.mode == console::DisplayMode::kPicture) {
    shown.picture = model.picture;
    shown.picture_colours = model.picture_colours;
  }
  shown_once = true;
}

void TerminalDisplay::State::DrawTooSmall() {
  RemoveImage();
  writer.Clear(Blank());
  const std::vector<std::string> message =
      terminal::TooSmallMessage(curses.line_count(), curses.column_count());
  const int top = (curses.line_count() - static_cast<int>(message.size())) / 2;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int left = (curses.column_count() - static_cast<int>(message[i].size())) / 2;
    writer.PutText(top + static_cast<int>(i), left, message[i], Blank());
  }
  writer.Flush();
  repaint = false;
}

void TerminalDisplay::State::DrawText(const console::ScreenModel& model) {
  if (shown.mode == console::DisplayMode::kPicture) {
    // No trace of the picture may stay on the text screens.
    RemoveImage();
    repaint = true;
  }
  // The Console shows the model before every wait, most often unchanged.
  if (!repaint && model.cells == shown.cells) return;
  if (repaint) writer.Clear(Blank());
  const CellArea area = TextArea();
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::Cell cell = model.At(row, column);
      if (!repaint && cell == shown.At(row, column)) continue;
      writer.PutGlyph(area.top + row, area.left + column, cell.character, looks[cell.attribute]);
    }
  }
  writer.Flush();
  repaint = false;
}

void TerminalDisplay::State::DrawPicture(const console::ScreenModel& model) {
  const bool unchanged =
      !repaint && shown.mode == console::DisplayMode::kPicture && shown.picture == model.picture &&
      shown.picture_colours == model.picture_colours && shown.cells == model.cells;
  if (unchanged) return;
  RemoveImage();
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
    image_shown = true;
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
    DrawTextOver(model);
    writer.Flush();
  }
  repaint = false;
}

void TerminalDisplay::State::DrawTextOver(const console::ScreenModel& model) {
  // Each row's text is drawn from its first to its last character, blanks between words
  // included, so that it reads as one line over the picture.
  const CellArea area = TextArea();
  for (int row = 0; row < console::kRows; ++row) {
    int first = console::kColumns;
    int last = -1;
    for (int column = 0; column < console::kColumns; ++column) {
      if (console::IsBlank(model.At(row, column).character)) continue;
      first = std::min(first, column);
      last = column;
    }
    for (int column = first; column <= last; ++column) {
      const console::Cell cell = model.At(row, column);
      writer.PutGlyph(area.top + row, area.left + column, cell.character, looks[cell.attribute]);
    }
  }
}

void TerminalDisplay::State::RemoveImage() {
  if (!image_shown) return;
  const std::string removal = picture.ImageRemoval();
  if (!removal.empty()) writer.SendAt(0, 0, removal);
  image_shown = false;
}

// --- Signals ---

void TerminalDisplay::State::Act(terminal::ArrivedSignals arrived) {
  if (!arrived.Any()) return;
  if (arrived.ending != 0) {
    GiveBack();
    terminal::SignalWatch::EndBy(arrived.ending);
  }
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
  RemoveImage();
  writer.Restore();
  curses.Suspend();
}

// --- Keys ---

bool TerminalDisplay::State::TakeKeys(console::KeyQueue& queue) {
  console::KeyQueue keys;
  keys_decoder.Decode(ReadWaitingBytes(curses.input_fd()), keys);
  // A key's sequence cut short: its rest follows at once, or it was ESC on its own.
  while (keys_decoder.waiting()) {
    if (!BytesArriveWithin(curses.input_fd(), kEscapeDelay)) {
      keys_decoder.StopWaiting(keys);
      break;
    }
    keys_decoder.Decode(ReadWaitingBytes(curses.input_fd()), keys);
  }
  // Keys typed while the screen cannot be shown act on nothing the user can see.
  if (keys.empty() || !Fits()) return false;
  queue.insert(queue.end(), keys.begin(), keys.end());
  return true;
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
  state_->RemoveImage();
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
    // Keys typed meanwhile are left unread, but a hang-up ends the pause and the program.
    pollfd fds[2] = {{state_->signals.wake_fd(), POLLIN, 0}, {state_->curses.input_fd(), 0, 0}};
    poll(fds, 2, static_cast<int>(left.count()));
    if ((fds[1].revents & kHangUpEvents) != 0) throw console::ProgramEnd{1};
  }
}

bool TerminalDisplay::HasColour() const {
  return state_->curses.tier() != terminal::ColourTier::kMonochrome;
}

}  // namespace verdure::terminal
