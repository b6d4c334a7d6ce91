// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders that a build or a tool makes before they take their places. Each is known,
// by its folder and name, from the moment it exists, so that a failure removes it, and so
// does SIGINT, SIGTERM or SIGHUP, which then ends the program by the same signal.
#pragma once

#include <signal.h>

#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace verdure::system {

// While one lives, SIGINT, SIGTERM and SIGHUP (those not ignored) remove the temporaries it
// holds and end the program by the same signal. Destroying it removes those still held and
// gives the signals their former actions back. One lives at a time; the folders it names
// must stay open while it does.
class Temporaries {
 public:
  Temporaries();
  ~Temporaries();
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;

  // Creates a file for writing in the folder open as `folder`, named `prefix` and a fresh
  // random ending; `name` is set to the whole name. O_CREAT|O_EXCL: a name planted there
  // is never followed nor opened. The descriptor, or -1 with errno set.
  int CreateFreshFile(int folder, const std::string& prefix, std::string& name);
  // Likewise a file of the given name, in a folder that no one else writes.
  int CreateFile(int folder, const std::string& name);
  // Likewise a folder of mode 0700.
  bool CreateFreshFolder(int folder, const std::string& prefix, std::string& name);
  // Makes `name` in `to` a hard link of `name` in `from`; false with errno set.
  bool Link(int from, const std::string& name, int to);

  // Forgets a temporary that has taken its place, or all of them.
  void Forget(int folder, const std::string& name);
  void ForgetAll();
  // Removes every temporary held, the last made first.
  void RemoveAll();

 private:
  struct Entry {
    int folder;
    bool is_folder;
    std::array<char, NAME_MAX + 1> name;
  };
  enum class Kind { kFile, kFolder, kLink };

  static void RemoveAndEnd(int signal);
  // Makes the entry and holds it, with the signals held; -1 or false with errno set.
  int Make(Kind kind, int folder, const std::string& name, int from = -1);
  std::string FreshName(const std::string& prefix);
  void RemoveHeld() const;  // async-signal-safe

  std::vector<Entry> entries_;
  std::array<struct sigaction, 3> former_actions_{};
  std::array<bool, 3> caught_{};
  std::mt19937_64 random_;
};

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, so that the renames that put files
// in their places are never cut halfway; a signal that came meanwhile acts afterwards.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t former_mask_;
};

}  // namespace verdure::system
