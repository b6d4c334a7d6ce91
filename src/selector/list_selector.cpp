// SPDX-License-Identifier: GPL-3.0-or-later
#include "selector/list_selector.hpp"

#include <optional>

namespace verdure::selector {
namespace {

using console::Key;

void PaintBar(console::Console& console, const Bar& bar, console::Attribute attribute) {
  console.PaintAttributes(bar.x, bar.y, bar.width, 1, attribute);
}

// Paints the bar of the item at `selection_index` on and tells the display it has the focus.
void Highlight(console::Console& console, const ListLayout& layout, int selection_index) {
  const Bar bar = BarOf(layout, selection_index);
  PaintBar(console, bar, layout.highlight);
  console::Focus focus = console::FocusOnCells(console.model(), console::FocusKind::kItem,
                                               bar.y + 1, bar.x + 1, bar.width);
  focus.position = selection_index + 1;
  focus.count = layout.item_count;
  console.NoteFocus(focus);
}

// The outcome `key` asks for on this page, when it ends the selection. "+" and "-" end
// it only on a page that has a page in that direction.
std::optional<Selection> OutcomeOf(const ListLayout& layout, Key key, int selection_index) {
  if (key.IsExtended()) return std::nullopt;
  switch (key.character) {
    case 'm':
    case 'M':
      return Selection{.kind = Selection::Kind::kLeave};
    case '+':
      if (!layout.has_next_page) return std::nullopt;
      return Selection{.kind = Selection::Kind::kNextPage};
    case '-':
      if (!layout.has_previous_page) return std::nullopt;
      return Selection{.kind = Selection::Kind::kPreviousPage};
    case console::code::kReturn:
      return Selection{.kind = Selection::Kind::kConfirmed,
                       .item_number = layout.first_item_number + selection_index};
    default:
      return std::nullopt;
  }
}

// How far `key` moves the selection index, when it is a moving key.
std::optional<int> StepOf(const ListLayout& layout, Key key) {
  if (!key.IsExtended()) return key.character == ' ' ? std::optional(1) : std::nullopt;
  switch (key.scan_code) {
    case console::scan::kUp:
      return -1;
    case console::scan::kDown:
      return 1;
    case console::scan::kRight:
      return layout.rows_per_column;
    case console::scan::kLeft:
      return -layout.rows_per_column;
    default:
      return std::nullopt;
  }
}

// No step is longer than the page, so one correction brings the index back onto it.
int WrapOntoPage(const ListLayout& layout, int selection_index) {
  if (selection_index < 0) selection_index += layout.item_count;
  if (selection_index > layout.item_count - 1) selection_index -= layout.item_count;
  return selection_index;
}

}  // namespace

Selection RunListSelector(console::Console& console, const ListLayout& layout) {
  int selection_index = 0;
  Highlight(console, layout, selection_index);
  for (;;) {
    const Key key = console.WaitKey();
    if (const auto outcome = OutcomeOf(layout, key, selection_index)) return *outcome;
    const auto step = StepOf(layout, key);
    if (!step) continue;  // a key without meaning here changes nothing
    PaintBar(console, BarOf(layout, selection_index), layout.normal);
    selection_index = WrapOntoPage(layout, selection_index + *step);
    Highlight(console, layout, selection_index);
  }
}

}  // namespace verdure::selector
