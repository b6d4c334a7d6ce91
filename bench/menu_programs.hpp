// SPDX-License-Identifier: GPL-3.0-or-later
// The two programs the benchmarks run side by side: verdure on its bundled data, and, for
// reference, Debian's `dialog --menu` with the same 45 vegetable names, both on an 80x25
// xterm-256color terminal. Each tells how a user gets from its first screen to the list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/pty_session.hpp"
#include "selector/list_layouts.hpp"

namespace verdure::bench {

// A key the user types: bytes as they are, or a key the terminal encodes in its own modes.
struct Keystroke {
  std::string text;
  VTermKey key = VTERM_KEY_NONE;
};

inline Keystroke KeyOf(VTermKey key) {
  return {"", key};
}

Clock::time_point Strike(PtySession& session, const Keystroke& keystroke);

// A fresh directory, removed with everything in it when the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct MenuProgram {
  std::string name;
  SessionOptions options;
  // From the first screen to the list of 45 items, each key typed once the screen before it
  // is drawn; the first `main_menu_keys` of them lead to the main menu.
  std::vector<Keystroke> to_list;
  std::size_t main_menu_keys = 0;
  // From the list through every other screen of the program and back to the main menu.
  std::vector<Keystroke> tour;
  // The list's layout, where the program has one the bar-move floor can be taken from.
  const selector::ListLayout* layout = nullptr;
  // Down arrows from the first item wrap round the list (verdure) or stop at its end.
  bool wraps = false;
  int item_count = 45;

  // The item index the highlight stands on after `downs` Down arrows from the first.
  int IndexAfterDowns(int downs) const {
    return wraps ? downs % item_count : std::min(downs, item_count - 1);
  }
};

// verdure, run on a copy of the bundled data in `directory`.
MenuProgram Verdure(const std::filesystem::path& directory);
// How dialog starts: with its menu, or, like verdure with its title picture and disclaimer
// before the main menu, with two message boxes before it, each left with RETURN.
enum class DialogStart { kMenu, kTwoMessageBoxesFirst };

// dialog, when it is installed.
std::optional<MenuProgram> Dialog(const std::filesystem::path& directory, DialogStart start);

}  // namespace verdure::bench
