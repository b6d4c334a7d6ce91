// SPDX-License-Identifier: GPL-3.0-or-later
// Giving the terminal back at once, from a signal handler, when a signal ends the program.
//
// Everything is prepared beforehand, so that the handler only makes system calls that are
// safe there: the terminal's modes as they were before the program changed them are set again
// without waiting for pending output to drain (TCSANOW), pending output is dropped, and the
// sequences that undo what the program set on the terminal (attributes, line drawing, the
// hidden cursor, the keypad's mode, the alternate screen; the cursor is left on the last line)
// are written without blocking, through a file description of the terminal that is the
// program's own, so that its non-blocking mode reaches no other program. A terminal that
// takes nothing (nobody reads it) gets nothing, or the part it takes.
#pragma once

namespace verdure::terminal {

// Only one lives at a time.
class TerminalRestore {
 public:
  // Saves the modes that the terminal on `fd` has now, before the program changes them.
  explicit TerminalRestore(int fd);
  // Nothing is given back any more.
  ~TerminalRestore();
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  // Makes the sequences, from the terminal's terminfo entry (which must be loaded), for a
  // terminal of `line_count` lines; again whenever the size changes.
  void PrepareSequences(int line_count);
  // Whether the terminal is in the program's modes: while it is given back (the program is
  // stopped) there is nothing to restore.
  void SetTaken(bool taken);

  // Gives the terminal back, once; async-signal-safe. Does nothing while it is not taken.
  static void RestoreNow();
};

}  // namespace verdure::terminal
