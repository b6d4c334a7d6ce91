// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/info_page.hpp"

#include <string>

#include "console/framed_panel.hpp"

namespace verdure::console {
namespace {

void SetColours(Console& console, Colours colours) {
  console.SetColours(colours.foreground, colours.background);
}

}  // namespace

void DrawPageText(Console& console, const PageText& text) {
  PrintAt(console, text.row, text.column, text.text);
  const auto length = static_cast<int>(text.text.size());
  // The text is one byte a cell, so a width of 10 and a 4-byte text leave 6 blanks, printed where
  // the text ended. A text longer than its width is not cut.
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
    // Set anew for each text, so that one text's own colours do not carry over to the next.
    SetColours(console, text.colours.value_or(page.colours));
    DrawPageText(console, text);
  }
  SetColours(console, page.colours_left.value_or(page.colours));
  return console.WaitKey();
}

}  // namespace verdure::console
