// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/info_page.hpp"

#include <algorithm>
#include <string>

#include "console/framed_panel.hpp"

namespace verdure::console {
namespace {

void SetColours(Console& console, Colours colours) {
  console.SetColours(colours.foreground, colours.background);
}

// The page's prompt as drawn: from its first line's first character, its lines' texts.
Focus PromptFocus(const Console& console, std::span<const PageText> prompt) {
  Focus focus;
  for (const PageText& text : prompt) {
    // The larger of the two keeps a text whole when its width is 0 or too small.
    const int width = std::max(text.width, static_cast<int>(text.text.size()));
    const Focus line =
        FocusOnCells(console.model(), FocusKind::kQuestion, text.row, text.column, width);
    // `kNone` means no line has been taken yet; the first gives the position, later ones only add
    // their labels.
    focus = focus.kind == FocusKind::kNone ? line : WithMoreLabel(focus, line);
  }
  return focus;
}

}  // namespace

void DrawPageText(Console& console, const PageText& text) {
  PrintAt(console, text.row, text.column, text.text);
  const auto length = static_cast<int>(text.text.size());
  // Relies on the print position standing just after the text: 5 bytes with width 8 get 3 blanks.
  if (text.width > length) {
    console.Print(std::string(static_cast<std::size_t>(text.width - length), ' '));
  }
}

Key ShowInfoPage(Console& console, const InfoPage& page) {
  SetColours(console, page.colours);
  console.ClearScreen();
  // Printed at explicit positions without line ends, so a border on row 24 never scrolls.
  if (page.panel) DrawFramedPanel(console, page.panel->top, page.panel->bottom);
  for (const PageText& text : page.texts) {
    // Set again for each text, or one text's own colours would carry over to the next.
    SetColours(console, text.colours.value_or(page.colours));
    DrawPageText(console, text);
  }
  SetColours(console, page.colours_left.value_or(page.colours));
  // `last` must not be asked for more texts than there are; a page without texts notes an empty
  // focus.
  const auto prompt_lines =
      std::min(page.texts.size(), static_cast<std::size_t>(page.prompt_lines));
  // The label is read back from the model, so this has to follow the drawing.
  console.NoteFocus(PromptFocus(console, page.texts.last(prompt_lines)));
  return console.WaitKey();
}

}  // namespace verdure::console
