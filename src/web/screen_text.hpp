// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as words, for the page's screen reader mirror and its announcements.
//
// Each of the 25 rows becomes a line of UTF-8 text: its characters through the console's
// code page 437 table, with the frame, line and block characters as blanks (they draw boxes
// and bars; read aloud they are noise), trimmed at both ends. The mirror follows the model
// shown row by row. What a screen reader is told once follows what changed: a whole new screen
// (two rows or more of text, or the mode) is read whole, the highlighted item last; when only the
// highlight moved, the item now highlighted, with its place in the list; a single row that changed,
// that row.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "console/focus.hpp"
#include "console/screen_model.hpp"

namespace verdure::web {

// Row `row` (0-based) of `model` as text.
std::string RowText(const console::ScreenModel& model, int row);

// What the focus note says: "3) Asparagi, 3 di 45" for an item of a list, its label
// otherwise; empty when it notes nothing.
std::string FocusText(const console::Focus& focus);

class ScreenReading {
 public:
  struct Update {
    std::bitset<console::kRows> rows;  // rows of the mirror whose text changed
    std::string announcement;          // what to tell once; empty for nothing
  };

  // Brings the mirror up to date with `model` and `focus` as shown now.
  Update Follow(const console::ScreenModel& model, const console::Focus& focus);

  const std::string& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

 private:
  std::string WholeScreen(console::DisplayMode mode, const console::Focus& focus) const;

  std::array<std::string, console::kRows> rows_;
  console::DisplayMode mode_ = console::DisplayMode::kText;
  console::Focus focus_;
  bool followed_ = false;
};

}  // namespace verdure::web
