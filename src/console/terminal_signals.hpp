// The signals the terminal back end acts on.
//
// Their handlers only note that the signal came and write a byte into a pipe (the self-pipe),
// so that a wait on the terminal's input, which also polls the pipe, wakes at once; the signal
// is then acted on outside the handler, where the terminal can be given back safely.
//
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT end the program: the terminal is given back, then the
//   signal is raised again with its default action, so the parent sees how the program ended.
//   One of them that was ignored when the program started (nohup) stays ignored.
// - SIGTSTP stops it: the terminal is given back while it is stopped.
// - SIGCONT: the program was continued, and the screen is drawn again whole.
// - SIGWINCH: the terminal's size changed.
//
// The handlers are in place before ncurses starts, so that it installs none of its own.
#pragma once

namespace verdure::console::terminal {

struct ArrivedSignals {
  int ending = 0;  // the terminating signal that came, or 0
  bool stopped = false;
  bool continued = false;
  bool resized = false;
  bool Any() const { return ending != 0 || stopped || continued || resized; }
};

// Only one lives at a time.
class SignalWatch {
 public:
  SignalWatch();
  // Puts the previous handlers back; a terminating signal noted but not yet acted on is
  // raised then.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable when a signal has come: for poll().
  int wake_fd() const;

  // The signals noted since the last call; empties the pipe.
  ArrivedSignals TakeArrived();

  // Stops the process as SIGTSTP does by default; returns once it is continued.
  void StopUntilContinued();

  // Ends the process through `signal` with its default action.
  [[noreturn]] static void EndBy(int signal);
};

}  // namespace verdure::console::terminal
