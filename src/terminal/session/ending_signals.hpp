// SPDX-License-Identifier: GPL-3.0-or-later
// The signals whose default action ends the process, and how they end it here.
//
// Each one ends the program at once, from its handler, wherever the program is (waiting for a
// key, or in a write to a terminal that stopped reading): the terminal is given back
// (TerminalRestore::RestoreNow), then the signal is raised again with its default action, so
// that the parent sees the program ended by it, with a core dump where the signal makes one.
// They are SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
// SIGPROF, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, SIGTRAP, SIGSYS and the real-time
// signals, and the faults SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, whose handler runs on
// a stack of its own (the fault may be a stack overflow). In a build with AddressSanitizer
// the faults are left to the sanitizer, whose reports say more. A signal that was ignored
// when the program started (nohup) stays ignored.
#pragma once

namespace verdure::terminal {

// Only one lives at a time.
class EndingSignals {
 public:
  // Installs the handlers.
  EndingSignals();
  // Puts the previous actions back.
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;
};

}  // namespace verdure::terminal
