// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal back end: shows the screen model on a real terminal and reads its keys.
//
// The 80x25 screen is drawn in the terminal's alternate screen, centred when the terminal is
// larger, every cell as its code page 437 glyph in the PC's colours (as near as the terminal's
// colours allow). Only the cells that changed are sent, with the fewest cursor moves and
// colour changes, each screen in one write (TerminalWriter), and the hidden cursor is left on
// the focus the screens note. A terminal of fewer than 25 lines shows the screen without rows
// that hold nothing (screen_rows.hpp). A terminal too small for that shows instead a message
// saying the size it needs, and keys typed then are dropped, since they would
// act on a screen nobody sees, except Ctrl-C, "q" and ESC, which end the program at once with
// exit status 0; the screen comes back as soon as the terminal is large enough. The picture mode
// shows the 320x200 picture as an image or in block symbols, as large as the terminal allows.
//
// Keys are read in raw mode: Ctrl-C is character 3, not a signal. All the bytes waiting are
// read at once and decoded whole, so that keys typed ahead cost one read. A wait for a key
// blocks in poll() on the terminal and on the signals' pipe, using no processor. The terminal
// is given back as it was found when the display is destroyed, while the program is stopped
// (SIGTSTP), and when a signal ends the program (every signal whose default action does, at
// once, even while a write waits for a terminal that stopped reading); when the terminal hangs
// up without a SIGHUP, ReadKeys and Pause end the program with ProgramEnd{1}.
#pragma once

#include <memory>
#include <stdexcept>

#include "console/display.hpp"

namespace verdure::terminal {

// The program cannot run on this terminal; `what()` says why, for standard error.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal to take over: the file descriptors of its input and output.
struct TerminalDevice {
  int input_fd = 0;   // standard input
  int output_fd = 1;  // standard output
};

class TerminalDisplay final : public console::Display {
 public:
  // Takes over the terminal (standard input and output unless told otherwise); throws
  // TerminalUnavailable, having drawn nothing, when it is not a terminal the program can use.
  explicit TerminalDisplay(TerminalDevice device = {});
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void Show(const console::ScreenModel& model) override;
  void ReadKeys(console::KeyQueue& queue, bool wait) override;
  void Bell() override;
  void Pause(std::chrono::milliseconds duration) override;
  bool HasColour() const override;
  // The hidden cursor is left on the focus after every frame, for screen readers and braille
  // displays, which read the line at the cursor.
  void NoteFocus(const console::Focus& focus) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace verdure::terminal
