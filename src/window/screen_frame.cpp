// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/screen_frame.hpp"

#include <algorithm>

namespace verdure::window {
namespace {

using console::ScreenModel;

bool RowDiffers(const ScreenModel& a, const ScreenModel& b, int row) {
  // Cells are stored row after row, 80 to a row: row 3 starts at index 240.
  const auto start = static_cast<std::ptrdiff_t>(row * console::kColumns);
  return !std::equal(a.cells.begin() + start, a.cells.begin() + start + console::kColumns,
                     b.cells.begin() + start);
}

bool CursorShownIn(const ScreenModel& model, BlinkPhase phase) {
  return model.cursor_visible && phase.cursor_shown;
}

// Text row 2, for example, marks pixel rows 32 to 47.
void MarkRow(FrameChange& change, int row) {
  for (int line = 0; line < kCellHeight; ++line) {
    change.lines.set(static_cast<std::size_t>(row * kCellHeight + line));
  }
}

}  // namespace

// Everything is compared with the previous model and phase before they are overwritten at the end.
// The overload that takes only a phase passes `shown_` itself as `model`, so then no cell differs
// and only blinking can cause drawing.
FrameChange ScreenFrame::Update(const ScreenModel& model, BlinkPhase phase) {
  FrameChange change;
  const bool blink_turned = phase.characters_shown != phase_.characters_shown;
  // In picture mode any change to picture, text or visible blinking redraws everything, since text
  // lies over the picture and cannot be redrawn by rows alone. The cursor is not considered there,
  // as it is drawn only in text mode.
  const bool whole =
      !drawn_ || recoloured_ || model.mode != shown_.mode ||
      (model.mode == console::DisplayMode::kPicture &&
       (model.picture != shown_.picture || model.picture_colours != shown_.picture_colours ||
        model.cells != shown_.cells || (blink_turned && HasBlinkingCharacters())));
  if (whole) {
    // Must be worked out before RenderFrame, which sets the frame's width to the new one.
    change.reshaped = !drawn_ || frame_.width != FrameWidthOf(model);
    RenderFrame(model, font_, phase, frame_, colours_);
    change.lines.set();
  } else if (model.mode == console::DisplayMode::kText) {
    std::bitset<console::kRows> rows;
    for (int row = 0; row < console::kRows; ++row) {
      if (RowDiffers(model, shown_, row)) rows.set(static_cast<std::size_t>(row));
    }
    // These are the blinking rows of the previous model; a row that has only now begun to blink
    // differs in its cells and is already marked.
    if (blink_turned) rows |= blinking_rows_;
    const bool cursor_was = CursorShownIn(shown_, phase_);
    const bool cursor_is = CursorShownIn(model, phase);
    // A cursor moving from row 4 to row 5 marks both, one to erase it and one to draw it. A move
    // while it is hidden before and after marks neither.
    if (cursor_was != cursor_is || (cursor_is && shown_.cursor != model.cursor)) {
      if (cursor_was) rows.set(static_cast<std::size_t>(shown_.cursor.row));
      if (cursor_is) rows.set(static_cast<std::size_t>(model.cursor.row));
    }
    for (int row = 0; row < console::kRows; ++row) {
      if (!rows.test(static_cast<std::size_t>(row))) continue;
      RenderTextRows(model, font_, phase, row, row, frame_, colours_);
      MarkRow(change, row);
    }
  }
  // NoteBlinkingRows reads `shown_`, so the model has to be stored first.
  shown_ = model;
  phase_ = phase;
  drawn_ = true;
  recoloured_ = false;
  NoteBlinkingRows();
  return change;
}

// Only the colour table changes now; the pixels keep their old colours until the next Update,
// which the flag forces to draw the whole frame even if the model is unchanged.
void ScreenFrame::SetMinimumContrast(std::optional<double> ratio) {
  colours_ = TextColoursWith(ratio);
  recoloured_ = true;
}

// One visibly blinking cell is enough to mark its row, so the scan moves on to the next row at the
// first one found.
void ScreenFrame::NoteBlinkingRows() {
  blinking_rows_.reset();
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      if (BlinksVisibly(shown_.At(row, column), font_)) {
        blinking_rows_.set(static_cast<std::size_t>(row));
        break;
      }
    }
  }
}

}  // namespace verdure::window
