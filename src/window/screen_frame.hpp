// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the model last shown, kept up to date change by change.
//
// Each update compares the model with the one drawn before and draws again only the text rows
// that differ, those whose blinking characters or cursor the blink phase turned on or off, and
// the whole frame when the mode or the picture changed. It tells which pixel rows changed,
// so that only those are scaled and presented: a bar move is two rows of cells.
//
// The text's colours are the VGA's, or reach a minimum contrast ratio once it is set; a
// change of the setting draws the whole frame again at the next update.
#pragma once

#include <bitset>
#include <optional>

#include "console/screen_model.hpp"
#include "window/frame.hpp"
#include "window/psf_font.hpp"

namespace verdure::window {

struct FrameChange {
  std::bitset<kFrameHeight> lines;  // pixel rows drawn again
  bool reshaped = false;            // the frame's width changed with the mode
  bool Any() const { return lines.any(); }
};

class ScreenFrame {
 public:
  explicit ScreenFrame(const Font& font, std::optional<double> minimum_contrast = std::nullopt)
      : font_(font), colours_(TextColoursWith(minimum_contrast)) {}

  // Every text/background pair from the next update on reaches `ratio` (1 to 21); nullopt:
  // the VGA's exact colours.
  void SetMinimumContrast(std::optional<double> ratio);

  // Brings the frame up to date with `model` shown in `phase`.
  FrameChange Update(const console::ScreenModel& model, BlinkPhase phase);
  // The same model in another blink phase.
  FrameChange Update(BlinkPhase phase) { return Update(shown_, phase); }

  const Frame& frame() const { return frame_; }
  const console::ScreenModel& model() const { return shown_; }
  bool drawn() const { return drawn_; }
  // The frame changes with the characters' blink phase.
  bool HasBlinkingCharacters() const { return blinking_rows_.any(); }
  // The frame changes with the cursor's blink phase.
  bool ShowsCursor() const {
    return drawn_ && shown_.mode == console::DisplayMode::kText && shown_.cursor_visible;
  }

 private:
  void NoteBlinkingRows();

  Font font_;
  TextColours colours_;
  bool recoloured_ = false;  // the colours changed since the frame was drawn
  Frame frame_;
  console::ScreenModel shown_;
  BlinkPhase phase_;
  bool drawn_ = false;
  std::bitset<console::kRows> blinking_rows_;
};

}  // namespace verdure::window
