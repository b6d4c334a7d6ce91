// SPDX-License-Identifier: GPL-3.0-or-later
// The signals the terminal back end acts on.
//
// Their handlers only note that the signal came and write a byte into a pipe (the self-pipe),
// so that a wait on the terminal's input, which also polls the pipe, wakes at once; the signal
// is then acted on outside the handler, where the terminal can be given back safely.
//
// - SIGTSTP stops it: the terminal is given back while it is stopped. Ignored when the
//   program started, it stays ignored.
// - SIGCONT: the program was continued, and the screen is drawn again whole.
// - SIGWINCH: the terminal's size changed.
//
// The signals that end the program end it from their own handlers (EndingSignals). The
// handlers are in place before ncurses starts, so that it installs none of its own.
#pragma once

namespace verdure::terminal {

struct ArrivedSignals {
  bool stopped = false;
  bool continued = false;
  bool resized = false;
  bool Any() const { return stopped || continued || resized; }
};

// Only one lives at a time.
class SignalWatch {
 public:
  SignalWatch();
  // Puts the previous handlers back.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable when a signal has come: for poll().
  int wake_fd() const;

  // The signals noted since the last call; empties the pipe.
  ArrivedSignals TakeArrived();

  // Stops the process as SIGTSTP does by default; returns once it is continued.
  void StopUntilContinued();
  // False where SIGTSTP was ignored when the program started: nothing would continue it, so
  // a request to stop (Ctrl-Z) is not followed either.
  bool MayStop() const;
};

}  // namespace verdure::terminal
