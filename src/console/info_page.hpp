// SPDX-License-Identifier: GPL-3.0-or-later
// An InfoPage: a fixed text screen, most often inside a FramedPanel, that stays until a
// key is pressed.
//
// Each page is a constant description (its colours, its panel rows, its texts at their
// places) and one routine draws them all, so a page is data and nothing else.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/console.hpp"
#include "console/key.hpp"

namespace verdure::console {

struct Colours {
  int foreground;  // 0-31; 16-31 blink
  int background;  // 0-7
};

// One text of a page at 1-based `row` and `column`.
struct PageText {
  int row;
  int column;
  std::string_view text;  // CP437
  // The cells the text fills, blanks after it; 0 for the text alone.
  int width = 0;
  // Its own colours; without them it is drawn in the page's.
  std::optional<Colours> colours = std::nullopt;
};

// Top and bottom border rows of the page's FramedPanel.
struct PanelRows {
  int top;
  int bottom;
};

struct InfoPage {
  Colours colours;  // set before the screen is cleared
  std::optional<PanelRows> panel;
  std::span<const PageText> texts;
  // The colours the page leaves in force, when they are not its own.
  std::optional<Colours> colours_left = std::nullopt;
  // How many of the last texts say which key leads on: the focus while the page waits.
  int prompt_lines = 1;
};

// Draws one text at its place in the current colours, blanks after it to its width.
void DrawPageText(Console& console, const PageText& text);

// Sets the page's colours, clears the screen, draws the page whole, notes its prompt as the
// focus, then waits for one key and takes it out of the queue.
Key ShowInfoPage(Console& console, const InfoPage& page);

}  // namespace verdure::console
