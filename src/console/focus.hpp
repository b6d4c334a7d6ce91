// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's attention is on the screen: the note every back end is given.
//
// The screens know what is highlighted or asked; a back end cannot tell it from the cells.
// The terminal leaves its hidden cursor there (screen readers and braille displays read the
// line at the cursor), the window places input methods there, the web page announces it.
#pragma once

#include <string>

#include "console/screen_model.hpp"

namespace verdure::console {

enum class FocusKind {
  kNone,      // nothing in particular: a back end leaves its cursor where it likes
  kItem,      // a highlighted item of a list or of the main menu
  kEntry,     // an entry field waiting for typed text
  kQuestion,  // a question, a message or a "press a key" line
};

struct Focus {
  FocusKind kind = FocusKind::kNone;
  int row = 0;     // 1-25, of the first cell of what has the attention
  int column = 0;  // 1-80
  // The item's or question's text as drawn (code page 437), trailing blanks removed.
  std::string label;
  // For an item of a list: its position (1-based) and the number of items; else 0.
  int position = 0;
  int count = 0;

  friend bool operator==(const Focus&, const Focus&) = default;
};

// The note of `kind` for the cells of 1-based `row` from `column` on, `width` of them: it
// stands on the first of them that is not blank, and its label is their text from there,
// trailing blanks removed. Cells all blank give a note at `column` with no label.
Focus FocusOnCells(const ScreenModel& model, FocusKind kind, int row, int column, int width);

// `first` with the label of `more` after its own, a blank between: one note for a question
// drawn on two rows.
Focus WithMoreLabel(Focus first, const Focus& more);

}  // namespace verdure::console
