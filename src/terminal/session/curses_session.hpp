// SPDX-License-Identifier: GPL-3.0-or-later
// The ncurses session on the terminal, through the library loaded at its start
// (curses_library.hpp).
//
// It starts ncurses on the terminal in raw mode (Ctrl-C and Ctrl-Z are keys, not signals;
// RETURN arrives as 13) in the alternate screen with the cursor hidden and the keypad sending
// its keys, and it knows which byte sequences are which keys. ncurses reads nothing and draws
// nothing but the blank screen it enters: the TerminalWriter sends the cells, in the strings
// of the terminfo entry that ncurses loaded, and the back end reads the keys itself, all those
// waiting in one read.
// Ending the session (endwin) gives the terminal back as it was found: its modes, the normal
// screen, the cursor. A signal that ends the program gives it back through TerminalRestore,
// armed before ncurses sends anything. The terminfo entry is checked first (terminfo_checks.hpp)
// and ncurses is told the program's own 80x25, so that nothing it keeps grows with the size the
// terminal reports; the session keeps that size itself, read as at most 1000x1000.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "terminal/input/key_sequences.hpp"
#include "terminal/output/colours.hpp"
#include "terminal/session/restore.hpp"
#include "terminal/terminal_display.hpp"

struct screen;  // ncurses' SCREEN

namespace verdure::terminal {

class CursesSession {
 public:
  // Throws TerminalUnavailable, having drawn nothing, when the device is not a terminal or
  // TERM names none that terminfo knows or that can address the cursor.
  explicit CursesSession(TerminalDevice device);
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  ColourTier tier() const { return tier_; }
  int input_fd() const { return device_.input_fd; }
  // The terminal's size as last taken, at most 1000x1000.
  int line_count() const { return lines_; }
  int column_count() const { return columns_; }
  // The size of a character cell in pixels, as the terminal reports it; 0 when it does not.
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

  int output_fd() const { return fileno(output_.get()); }

  // Takes the terminal's size as it is now; true when it changed.
  bool TakeSize();
  // Every sequence the terminal's key table binds to a key code, for a KeyTable.
  std::vector<BoundKey> KeysBound() const;
  void Beep();

  // Gives the terminal back for a while (the program stops or ends); Resume takes it again,
  // its modes and the alternate screen, blank.
  void Suspend();
  void Resume();

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // Ends ncurses on the terminal (endwin, unless it is suspended) and frees it.
  struct EndScreen {
    void operator()(screen* ended) const;
  };

  void ChooseColours();
  void ReadCellSize();
  // Puts the terminal in the session's modes, in the alternate screen, blanked.
  void Enter();

  TerminalDevice device_;
  ColourTier tier_ = ColourTier::kMonochrome;
  TerminalRestore restore_;  // before ncurses changes the modes, and outlives it
  std::unique_ptr<std::FILE, CloseFile> input_;
  std::unique_ptr<std::FILE, CloseFile> output_;
  std::unique_ptr<screen, EndScreen> screen_;
  int cell_width_ = 0;
  int cell_height_ = 0;
  int lines_ = console::kRows;
  int columns_ = console::kColumns;
};

}  // namespace verdure::terminal
